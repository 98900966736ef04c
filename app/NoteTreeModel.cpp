#include "app/NoteTreeModel.h"

#include "app/TreeImages.h"
#include "core/VeskData.h"
#include "util/Exceptions.h"
#include "widgets/ModelText.h"

#include <algorithm>

namespace vesk {

namespace {

// The outline belongs to the main window; its internal errors carry the window's unit.
constexpr const char* kUnit = "Main";

} // namespace

NoteTreeModel::NoteTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    // Without a tree font the view's own font shows through; bold is then all that is set.
    boldFont_.setBold(true);
}

NoteTreeModel::~NoteTreeModel()
{
    if (root_)
        DestroySubtree(root_, false);
}

void NoteTreeModel::SetRoot(TNote* root)
{
    beginResetModel();
    if (root_)
        DestroySubtree(root_, true);
    root_ = root ? NewItem(root, nullptr) : nullptr;
    endResetModel();
}

TNote* NoteTreeModel::Root() const
{
    return root_ ? root_->note : nullptr;
}

void NoteTreeModel::SetTreeFont(const QFont& font)
{
    treeFont_ = font;
    boldFont_ = font;
    boldFont_.setBold(true);
    if (!root_)
        return;
    // Row heights follow the font.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

TNote* NoteTreeModel::NoteOf(const QModelIndex& index) const
{
    const Item* item = ItemOf(index);
    return item ? item->note : nullptr;
}

QModelIndex NoteTreeModel::IndexOf(TNote* note)
{
    if (!note || !root_)
        return {};
    // The notes from this one up to the first that is shown, lowest first.
    std::vector<TNote*> path;
    TNote* shown = note;
    for (; shown && !ItemOf(shown); shown = shown->ParentNote())
        path.push_back(shown);
    if (!shown)
        return {};
    Item* item = ItemOf(shown);
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        Populate(item);
        item = ItemOf(*step);
        VESK_ASSERT(kUnit, item);
    }
    return IndexOf(item);
}

// ---- Notifications

void NoteTreeModel::NoteAdded(TNote* note)
{
    VESK_ASSERT(kUnit, note && note->ParentNote());
    Item* parent = ItemOf(note->ParentNote());
    // Children nobody has asked about are made when they are asked about, this one with them.
    if (!parent || !parent->populated)
        return;
    const int row = std::min(note->Index(), static_cast<int>(parent->children.size()));
    InsertItem(note, parent, row);
}

void NoteTreeModel::NoteDeleting(TNote* note)
{
    if (Item* item = ItemOf(note))
        RemoveItem(item);
}

void NoteTreeModel::NoteRenamed(TNote* note)
{
    Item* item = ItemOf(note);
    if (!item)
        return;
    const QModelIndex index = IndexOf(item);
    emit dataChanged(index, index, { Qt::DisplayRole });
    // A sorted list has moved the note to the place of its new title.
    if (item->parent)
        PlaceItem(item);
}

void NoteTreeModel::MarkChanged(TNote* note)
{
    ItemChanged(note, { Qt::DecorationRole });
}

void NoteTreeModel::NoteMoved(TNote* note)
{
    VESK_ASSERT(kUnit, note && note->ParentNote());
    if (Item* item = ItemOf(note)) {
        PlaceItem(item);
        return;
    }
    // Not shown before: it appears only where its new parent's children are shown.
    NoteAdded(note);
}

void NoteTreeModel::SortOrderChanged(TNote* parent)
{
    Item* item = ItemOf(parent);
    const TNoteList* list = parent ? parent->Children() : nullptr;
    // A list turned manual keeps its present order, and so do the items.
    if (!item || !item->populated || !list || !list->IsSorted() || list->Count() < 2)
        return;
    std::vector<Item*> sorted;
    sorted.reserve(static_cast<std::size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        Item* child = ItemOf(list->Items(i));
        VESK_ASSERT(kUnit, child && child->parent == item);
        sorted.push_back(child);
    }
    VESK_ASSERT(kUnit, sorted.size() == item->children.size());
    const QList<QPersistentModelIndex> parents { IndexOf(item) };
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    item->children = std::move(sorted);
    Renumber(item, 0);
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& kept : persistentIndexList()) {
        Item* child = ItemOf(kept);
        if (child && child->parent == item && child->row != kept.row()) {
            from.push_back(kept);
            to.push_back(createIndex(child->row, kept.column(), child));
        }
    }
    changePersistentIndexList(from, to);
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void NoteTreeModel::HighlightChanged(TNote* note)
{
    ItemChanged(note, { Qt::FontRole });
}

void NoteTreeModel::LockChanged(TNote* note)
{
    ItemChanged(note, { Qt::DecorationRole });
}

// One place up or down is where the document put the note; taking the place from the note keeps
// the outline right also when a sorted list refused the step.
void NoteTreeModel::MoveItemUp(TNote* note)
{
    Item* item = ItemOf(note);
    if (item && item->parent)
        PlaceItem(item);
}

void NoteTreeModel::MoveItemDown(TNote* note)
{
    MoveItemUp(note);
}

bool NoteTreeModel::IsSelfOrDescendant(const QModelIndex& item, const QModelIndex& ancestor) const
{
    const Item* top = ItemOf(ancestor);
    if (!top)
        return false;
    for (const Item* walk = ItemOf(item); walk; walk = walk->parent)
        if (walk == top)
            return true;
    return false;
}

// ---- Item model

QModelIndex NoteTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && root_ ? IndexOf(root_) : QModelIndex();
    Item* item = ItemOf(parent);
    if (!item || parent.column() != 0)
        return {};
    Populate(item);
    if (row >= static_cast<int>(item->children.size()))
        return {};
    return IndexOf(item->children[static_cast<std::size_t>(row)]);
}

QModelIndex NoteTreeModel::parent(const QModelIndex& child) const
{
    const Item* item = ItemOf(child);
    return item ? IndexOf(item->parent) : QModelIndex();
}

int NoteTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return root_ ? 1 : 0;
    Item* item = ItemOf(parent);
    if (!item || parent.column() != 0)
        return 0;
    Populate(item);
    return static_cast<int>(item->children.size());
}

int NoteTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// Answering makes the children: a view that saw "no children" must be told when one arrives,
// and only made items can be told about.
bool NoteTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant NoteTreeModel::data(const QModelIndex& index, int role) const
{
    const Item* item = ItemOf(index);
    if (!item)
        return {};
    const TNote& note = *item->note;
    switch (role) {
    case Qt::DisplayRole:
        return FromModelText(note.Title());
    case Qt::DecorationRole: {
        const bool locked = note.HasFlag(nfLocked);
        const bool marked = note.HasFlag(nfMarked);
        QIcon& icon = icons_[(locked ? 2 : 0) + (marked ? 1 : 0)];
        if (icon.isNull())
            icon = TreeImages::NoteIcon(locked, marked);
        return icon;
    }
    case Qt::FontRole:
        return note.HasFlag(nfHighlight) ? boldFont_ : treeFont_;
    default:
        return {};
    }
}

Qt::ItemFlags NoteTreeModel::flags(const QModelIndex& index) const
{
    const Item* item = ItemOf(index);
    if (!item)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    // Every other item lies below the root, so the root has nowhere to go.
    if (item != root_)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions NoteTreeModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions NoteTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

// ---- Items

NoteTreeModel::Item* NoteTreeModel::ItemOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Item*>(index.internalPointer());
}

NoteTreeModel::Item* NoteTreeModel::ItemOf(const TNote* note)
{
    return note ? static_cast<Item*>(note->TreeNode()) : nullptr;
}

QModelIndex NoteTreeModel::IndexOf(const Item* item) const
{
    return item ? createIndex(item->row, 0, item) : QModelIndex();
}

void NoteTreeModel::Populate(Item* item, const TNote* leftOut) const
{
    if (item->populated)
        return;
    item->populated = true;
    const TNoteList* list = item->note->Children();
    if (!list)
        return;
    item->children.reserve(static_cast<std::size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        TNote* child = list->Items(i);
        if (child == leftOut)
            continue;
        Item* made = NewItem(child, item);
        made->row = static_cast<int>(item->children.size());
        item->children.push_back(made);
    }
}

NoteTreeModel::Item* NoteTreeModel::NewItem(TNote* note, Item* parent) const
{
    auto* item = new Item { note, parent, {} };
    note->SetTreeNode(item);
    return item;
}

void NoteTreeModel::DestroySubtree(Item* item, bool unlink)
{
    std::vector<Item*> pending { item };
    while (!pending.empty()) {
        Item* doomed = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), doomed->children.begin(), doomed->children.end());
        // A note may already be shown by a newer item: a parent made while its item was moving.
        if (unlink && doomed->note->TreeNode() == doomed)
            doomed->note->SetTreeNode(nullptr);
        delete doomed;
    }
}

void NoteTreeModel::Renumber(Item* parent, int from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < parent->children.size(); ++i)
        parent->children[i]->row = static_cast<int>(i);
}

void NoteTreeModel::InsertItem(TNote* note, Item* parent, int row)
{
    beginInsertRows(IndexOf(parent), row, row);
    parent->children.insert(parent->children.begin() + row, NewItem(note, parent));
    Renumber(parent, row);
    endInsertRows();
}

void NoteTreeModel::RemoveItem(Item* item)
{
    Item* parent = item->parent;
    const int row = item->row;
    beginRemoveRows(IndexOf(parent), row, row);
    if (parent) {
        parent->children.erase(parent->children.begin() + row);
        Renumber(parent, row);
    } else {
        root_ = nullptr;
    }
    endRemoveRows();
    DestroySubtree(item, true);
}

void NoteTreeModel::PlaceItem(Item* item)
{
    TNote* note = item->note;
    Item* source = item->parent;
    Item* target = ItemOf(IndexOf(note->ParentNote()));
    VESK_ASSERT(kUnit, source && target);
    // The new parent's other children must be there for the item to have a place among them.
    Populate(target, note);
    const int from = item->row;
    const bool sameParent = target == source;
    const int others = static_cast<int>(target->children.size()) - (sameParent ? 1 : 0);
    const int to = std::min(note->Index(), others);
    if (sameParent && to == from)
        return;
    const QModelIndex sourceIndex = IndexOf(source);
    const QModelIndex targetIndex = IndexOf(target);
    // Qt counts the destination before the item leaves its place.
    const bool moving
        = beginMoveRows(sourceIndex, from, from, targetIndex, sameParent && to > from ? to + 1 : to);
    VESK_ASSERT(kUnit, moving);
    source->children.erase(source->children.begin() + from);
    target->children.insert(target->children.begin() + to, item);
    item->parent = target;
    if (sameParent) {
        Renumber(source, std::min(from, to));
    } else {
        Renumber(source, from);
        Renumber(target, to);
    }
    endMoveRows();
}

void NoteTreeModel::ItemChanged(TNote* note, const QList<int>& roles)
{
    if (const Item* item = ItemOf(note)) {
        const QModelIndex index = IndexOf(item);
        emit dataChanged(index, index, roles);
    }
}

} // namespace vesk
