#pragma once
#include <QComboBox>

// An editable combo box that tells before its list drops down, so the list can be refreshed
// at the moment the operator looks at it.
class PortComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        Q_EMIT popupAboutToShow();
        QComboBox::showPopup();
    }

Q_SIGNALS:
    void popupAboutToShow();
};
