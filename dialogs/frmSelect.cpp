/*
 * Lets the user pick rows in three lists, one on each tab page, and turns the picks into a brush
 * selection. The constructor builds the controls, then Form_Load fills the lists from
 * BuildSelectLists. OK reads the lists back through ChosenRows and hands them to SelectByRows;
 * Cancel closes without doing so. Each item carries its row's Special flag, so a row survives the
 * trip into the list widget and back.
 */
#include "dialogs/frmSelect.h"

#include "controls/ControlPaint.h"
#include "controls/ucTabContainer.h"
#include "controls/ucTabHead.h"
#include "core/CoreServices.h"
#include "render/mViewRefresh.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The special row is marked in the item's data, so OK never has to recognise it by text.
constexpr int SpecialRole = Qt::UserRole + 1;

QListWidget* AddList(ucTabContainer* page, const char* name)
{
    auto* list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setGeometry(ToolDialog::TwipsRect(180, 180, 2715, 2400));
    return list;
}

void Fill(QListWidget* list, const std::vector<SelectListRow>& rows)
{
    list->clear();
    for (const SelectListRow& row : rows) {
        // Giving the list as parent appends the item and makes the list its owner, so clear()
        // above deletes it on a refill.
        auto* item = new QListWidgetItem(QString::fromStdString(row.Text), list);
        item->setData(SpecialRole, row.Special);
    }
}

// Walks the items in list order and rebuilds each selected one as the row Fill made it from, text
// and flag both; with nothing selected the result is empty.
std::vector<SelectListRow> ChosenRows(const QListWidget* list)
{
    std::vector<SelectListRow> rows;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->isSelected()) {
            rows.push_back({item->text().toStdString(), item->data(SpecialRole).toBool()});
        }
    }
    return rows;
}

}  // namespace

frmSelect::frmSelect(QWidget* owner, std::function<void()> refreshAll)
    : ToolDialog(owner, QStringLiteral("Select Brushes..."), 3375, 3735), refreshAll_(std::move(refreshAll))
{
    setObjectName(QStringLiteral("frmSelect"));
    setFont(ControlFont(false));
    TabHeader = new ucTabHead(this);
    TabHeader->setObjectName(QStringLiteral("TabHeader"));
    TabHeader->setGeometry(TwipsRect(120, 120, 3135, 375));
    for (size_t i = 0; i < ucTab.size(); ++i) {
        ucTab[i] = new ucTabContainer(this);
        ucTab[i]->setObjectName(QStringLiteral("ucTab_%1").arg(i));
        ucTab[i]->setGeometry(TwipsRect(120, 480, 3135, 2775));
    }
    lstGroups = AddList(ucTab[0], "lstGroups");
    lstBrushes = AddList(ucTab[1], "lstBrushes");
    lstTextures = AddList(ucTab[2], "lstTextures");
    btnOkay = AddButton(this, QStringLiteral("OK"), 1260, 3360, 975, 315);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    btnCancel = AddButton(this, QStringLiteral("Cancel"), 2280, 3360, 975, 315);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(TabHeader, &ucTabHead::TabClick, this, &frmSelect::TabHeader_TabClick);
    connect(btnOkay, &QPushButton::clicked, this, &frmSelect::btnOkay_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmSelect::btnCancel_Click);
    // Comes last, since it writes to the tab strip, pages and lists created above.
    Form_Load();
}

void frmSelect::Form_Load()
{
    TabHeader->AddTab(QStringLiteral("Groups"));
    TabHeader->AddTab(QStringLiteral("Brushes"));
    TabHeader->AddTab(QStringLiteral("Textures"));
    TabHeader_TabClick(0);
    const SelectLists lists = BuildSelectLists(Textures());
    Fill(lstGroups, lists.Groups);
    Fill(lstBrushes, lists.Brushes);
    Fill(lstTextures, lists.Textures);
}

void frmSelect::TabHeader_TabClick(int Index)
{
    // Hiding every page first leaves at most one on show; an index outside 0 to 2 leaves none.
    for (ucTabContainer* page : ucTab) {
        page->hide();
    }
    if (Index >= 0 && Index < static_cast<int>(ucTab.size())) {
        ucTab[static_cast<size_t>(Index)]->show();
    }
}

void frmSelect::btnOkay_Click()
{
    // Lists on hidden pages count too, so picks made on several tabs go into the one call. It runs
    // before the gauge and the refresh so that they see the new selection.
    SelectByRows(ChosenRows(lstGroups), ChosenRows(lstBrushes), ChosenRows(lstTextures), Textures());
    FitDepthGaugeToSelection();
    // Calling an empty std::function would throw, hence the test.
    if (refreshAll_) {
        refreshAll_();
    }
    accept();
}

void frmSelect::btnCancel_Click()
{
    reject();
}
