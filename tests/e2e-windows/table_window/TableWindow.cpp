// A window with tabs and tables made by the toolkit, for the tests that read list views and tab
// controls from another process: its caption names the row that the user selected last.
#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"

namespace {

class TTableWindow : public TForm {
  public:
    TTableWindow()
        : TForm("TTableWindow", "Таблицы", 100, 100, 420, 300, true, TPosition::poDesigned) {
        pages.TabOrder = 0;
        days.TabOrder = 0;
        cards.TabOrder = 0;
        days.SetColumns({{"День", 90},
                         {"Время", 70, TAlignment::taRightJustify},
                         {"Стоимость", 80, TAlignment::taRightJustify}});
        days.SetItems({{{"1.12.2026", "1:02:03", "37,23 ₽"}},
                       {{"2.12.2026", "0:00:59", "0,59 ₽"}},
                       {{"3.12.2026", "", ""}}});
        cards.SetColumns({{"Карточка", 120}, {"Использовано", 90, TAlignment::taRightJustify}});
        cards.SetItems({{{"№ 1", "5:00:00"}}});
        days.OnSelectItem = [this](TObject*) {
            SetCaption(days.ItemIndex() < 0
                           ? "Ничего не выбрано"
                           : "Выбран " +
                                 days.Items()[static_cast<std::size_t>(days.ItemIndex())].Cell(0));
        };
    }

    TPageControl pages{this, 8, 8, 404, 284};
    TTabSheet daysPage{&pages, "По дням"};
    TListView days{&daysPage, 0, 0, 390, 240};
    TTabSheet cardsPage{&pages, "Карточки"};
    TListView cards{&cardsPage, 0, 0, 390, 240};
};

}  // namespace

int ProgramMain() {
    Application.Initialize();
    TTableWindow* window = nullptr;
    Application.CreateForm(window);
    Application.Run();
    return 0;
}

// This window has no command line of its own.
std::optional<int> ProgramCommand() {
    return std::nullopt;
}
