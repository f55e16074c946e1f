// The combo box's peer: a QComboBox that the user cannot type into, whose chosen item the
// toolkit follows.
#include <QComboBox>
#include <QStringList>

#include "platform/ComboBox.h"
#include "platform/InputPeers.h"
#include "platform/qt/ControlPeer.h"

namespace {

// Items the open list shows before it scrolls.
constexpr int kListItems = 8;

class QtComboBoxPeer : public QtControlPeer, public ComboBoxPeer {
  public:
    explicit QtComboBoxPeer(TComboBox& box)
        : QtControlPeer(box, new QComboBox(WidgetOf(*box.Parent()))), box_(box) {
        QComboBox* combo = Combo();
        combo->setMaxVisibleItems(kListItems);
        SetItems(box.Items(), box.ItemIndex());
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int index) {
            if (!applying_)
                box_.UserSelect(index);
        });
    }

    void SetItems(const std::vector<std::string>& items, int itemIndex) override {
        QComboBox* combo = Combo();
        if (combo == nullptr)
            return;
        QStringList texts;
        for (const std::string& item : items)
            texts.append(QString::fromStdString(item));
        applying_ = true;
        combo->clear();
        combo->addItems(texts);
        combo->setCurrentIndex(itemIndex);
        applying_ = false;
    }

    void SetItemIndex(int itemIndex) override {
        QComboBox* combo = Combo();
        if (combo == nullptr)
            return;
        applying_ = true;
        combo->setCurrentIndex(itemIndex);
        applying_ = false;
    }

  private:
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(Widget()); }

    TComboBox& box_;
    bool applying_ = false;  // the toolkit's choice, not the user's
};

}  // namespace

std::unique_ptr<ControlPeer> MakeComboBoxPeer(TComboBox& box) {
    return std::make_unique<QtComboBoxPeer>(box);
}
