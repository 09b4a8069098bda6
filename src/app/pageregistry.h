#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CommandPage;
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

// Builds the pages of pcCommand. Every tab is there from the start, in tab order with its
// English title; until its page is built, a plain stand-in with the page's objectName holds the
// tab (its title and whether it is shown), and Build() puts the page in its place. The window's
// bars exist already when a page is built.
class CommandPageBuilder {
  public:
    CommandPageBuilder(q2::PageHost& host, QTabWidget* pcCommand);
    ~CommandPageBuilder();
    CommandPageBuilder(const CommandPageBuilder&) = delete;
    CommandPageBuilder& operator=(const CommandPageBuilder&) = delete;

    // Builds the named page with the sections that other families add to it. nullptr when it
    // is built already or is no page of pcCommand.
    CommandPage* Build(const QString& name);
    // The pages not built yet, in tab order.
    QStringList pending() const;

  private:
    struct State;
    std::unique_ptr<State> d_;
};
