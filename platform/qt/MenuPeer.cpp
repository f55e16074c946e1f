// The popup menu's Qt peer: one QMenu made ahead of time. The program opens it at a point and
// takes the choice as the result; a panel that shows it by itself (over dbusmenu, as the tray
// icon's context menu) reports its opening and its items through the menu's events.
#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "platform/Menus.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

class QtMenuPeer : public MenuPeer {
  public:
    // Without a parent: a disabled owner (while a form is shown modally) would disable the
    // menu along with it, and the tray's menu works under a modal form too.
    explicit QtMenuPeer(TPopupMenu& menu) : menu_(std::make_unique<QMenu>()) {
        const auto& items = menu.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            QAction* action = menu_->addAction(QString::fromStdString(items[i]->Caption()));
            actions_.push_back(action);
            QObject::connect(
                action, &QAction::triggered, menu_.get(), [this, &menu, index = int(i)] {
                    if (running_)
                        return;  // Popup returns the choice
                    // The program's answer runs from the event loop, not inside the panel's call:
                    // "Выход" ends the icon whose menu is answering it.
                    QTimer::singleShot(0, menu_.get(), [&menu, index] { menu.UserChoose(index); });
                });
        }
        QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this, &menu] {
            if (!running_)  // Popup has run the popup handler already
                menu.UserPopup();
        });
    }
    QMenu* Menu() const { return menu_.get(); }

    int Popup(int x, int y) override {
        running_ = true;
        const QAction* chosen = menu_->exec(QPoint(x, y));
        running_ = false;
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i] == chosen)
                return static_cast<int>(i);
        }
        return -1;
    }

  private:
    std::unique_ptr<QMenu> menu_;
    std::vector<QAction*> actions_;
    bool running_ = false;  // opened by Popup
};

}  // namespace

std::unique_ptr<MenuPeer> QtBackend::CreateMenuPeer(TPopupMenu& menu) {
    return std::make_unique<QtMenuPeer>(menu);
}

// Every menu peer of this backend is a QtMenuPeer.
QMenu* QMenuOf(MenuPeer& menu) {
    return static_cast<QtMenuPeer&>(menu).Menu();
}
