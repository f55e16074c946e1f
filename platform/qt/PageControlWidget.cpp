// The page control's peer: a tab widget; and the pages' peers, each page one of its pages, which
// tell the page control where the tab widget lays them out.
#include <QResizeEvent>
#include <QTabWidget>

#include "platform/PageControl.h"
#include "platform/qt/ControlPeer.h"

namespace {

class QtPageControlPeer : public QtControlPeer, public PageControlPeer {
  public:
    explicit QtPageControlPeer(TPageControl& control)
        : QtControlPeer(control, new QTabWidget(WidgetOf(*control.Parent()))), pages_(control) {
        QObject::connect(Tabs(), &QTabWidget::currentChanged, Tabs(), [this](int index) {
            if (!applying_)
                pages_.UserSelectPage(index);
        });
    }

    void SetActivePageIndex(int index) override {
        if (Tabs() == nullptr)
            return;
        applying_ = true;
        Tabs()->setCurrentIndex(index);
        applying_ = false;
    }

    // What the pages' peers ask: a tab widget makes the first page it gets its current one.
    void InsertPage(int index, QWidget* page, const std::string& caption) {
        applying_ = true;
        Tabs()->insertTab(index, page, QString::fromStdString(caption));
        Tabs()->setCurrentIndex(pages_.ActivePageIndex());
        applying_ = false;
    }
    // Removed from the tabs before its widget goes: the tab widget would otherwise choose
    // another page by itself, as if the user had.
    void RemovePage(QWidget* page) {
        applying_ = true;
        Tabs()->removeTab(Tabs()->indexOf(page));
        applying_ = false;
    }
    void SetPageCaption(QWidget* page, const std::string& caption) {
        Tabs()->setTabText(Tabs()->indexOf(page), QString::fromStdString(caption));
    }
    QTabWidget* Tabs() const { return qobject_cast<QTabWidget*>(Widget()); }

  private:
    TPageControl& pages_;
    bool applying_ = false;  // the toolkit's changes, not the user's
};

// The tab widget places its pages: each tells the page control where that is.
class PageWidget : public QWidget {
  public:
    PageWidget(TTabSheet& sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Report();
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        Report();
    }

  private:
    void Report() {
        QWidget* tabs = WidgetOf(*sheet_.PageControl());
        if (tabs == nullptr || !tabs->isAncestorOf(this))
            return;
        const QPoint at = mapTo(tabs, QPoint(0, 0));
        sheet_.PageControl()->UserDisplayArea(at.x(), at.y(), width(), height());
    }
    TTabSheet& sheet_;
};

class QtTabSheetPeer : public QtControlPeer {
  public:
    explicit QtTabSheetPeer(TTabSheet& sheet)
        : QtControlPeer(sheet, new PageWidget(sheet, WidgetOf(*sheet.Parent()))), sheet_(sheet) {
        Widget()->setFocusPolicy(Qt::NoFocus);
        if (QtPageControlPeer* tabs = Tabs())
            tabs->InsertPage(sheet.PageIndex(), Widget(), sheet.Caption());
    }
    ~QtTabSheetPeer() override {
        QtPageControlPeer* tabs = Tabs();
        if (tabs != nullptr && Widget() != nullptr)
            tabs->RemovePage(Widget());
    }
    // The tab widget lays out its pages and shows its current one.
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool) override {}
    void SetCaption(const std::string& caption) override {
        QtPageControlPeer* tabs = Tabs();
        if (tabs != nullptr && Widget() != nullptr)
            tabs->SetPageCaption(Widget(), caption);
    }

  private:
    QtPageControlPeer* Tabs() const {
        auto* tabs = dynamic_cast<QtPageControlPeer*>(sheet_.PageControl()->Peer());
        return tabs != nullptr && tabs->Tabs() != nullptr ? tabs : nullptr;
    }
    TTabSheet& sheet_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control) {
    return std::make_unique<QtPageControlPeer>(control);
}

std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control) {
    return std::make_unique<QtTabSheetPeer>(control);
}
