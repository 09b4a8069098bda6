#pragma once
#include <vector>

class QTabWidget;

namespace q2 {
class PageHost;
}

// The pages of pcCommand in tab order, with their English tab titles.
struct CommandPageInfo {
    const char* name;
    const char* title;
};
const std::vector<CommandPageInfo>& CommandPages();

// Builds every page of pcCommand in tab order, then the sections that a command family adds to
// another family's page. The window's bars exist already when this runs.
void BuildCommandPages(q2::PageHost& host, QTabWidget* pcCommand);
