/*
 * Makes a page section that keeps the host and carries the given object name.
 */
#include "commandpage.h"

PageSection::PageSection(q2::PageHost& host, const QString& objectName, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(objectName);
}
