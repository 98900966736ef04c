#pragma once

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <array>
#include <vector>

// The outline of a notes document as a Qt item model: the root note is the single top item, and
// each item shows one note. Items are made lazily, a parent's children when someone first asks
// about them, so a document of any size opens at once. The model keeps its own items, mirroring
// what it has reported: the document changes the notes first and tells afterwards, and the items
// still hold the old shape to announce each change with the right begin and end calls.
namespace vesk {

class TNote;

class NoteTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit NoteTreeModel(QObject* parent = nullptr);
    // Leaves the notes alone: their document may be gone already. SetRoot(nullptr) first unlinks
    // them while it lives.
    ~NoteTreeModel() override;

    // Shows the tree below root (nullptr: nothing). The notes whose items go lose their link.
    void SetRoot(TNote* root);
    TNote* Root() const;

    // The document's tree font; highlighted notes use it bold.
    void SetTreeFont(const QFont& font);

    TNote* NoteOf(const QModelIndex& index) const;
    // Makes the items on the way down to the note when needed; invalid for a note outside the tree.
    QModelIndex IndexOf(TNote* note);

    // The document's notifications, each after the change except NoteDeleting.
    void NoteAdded(TNote* note);
    void NoteDeleting(TNote* note);
    void NoteRenamed(TNote* note);
    void MarkChanged(TNote* note);
    void NoteMoved(TNote* note);
    void SortOrderChanged(TNote* parent);
    void HighlightChanged(TNote* note);
    void LockChanged(TNote* note);
    void MoveItemUp(TNote* note);
    void MoveItemDown(TNote* note);

    // Whether item is ancestor itself or lies below it; false when either is invalid.
    bool IsSelfOrDescendant(const QModelIndex& item, const QModelIndex& ancestor) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    struct Item {
        TNote* note;
        Item* parent;
        // Owned; deleted by DestroySubtree, which needs no recursion for deep trees.
        std::vector<Item*> children;
        // Position in parent->children, kept current by every change of that vector.
        int row = 0;
        // The children are made: once anyone has asked about them, every change below is told.
        bool populated = false;
    };

    Item* ItemOf(const QModelIndex& index) const;
    static Item* ItemOf(const TNote* note);
    QModelIndex IndexOf(const Item* item) const;

    // Makes items for the note's children, leaving out one that is shown elsewhere while it moves.
    void Populate(Item* item, const TNote* leftOut = nullptr) const;
    Item* NewItem(TNote* note, Item* parent) const;
    // Deletes the item with everything below it; with unlink, their notes forget them.
    static void DestroySubtree(Item* item, bool unlink);
    static void Renumber(Item* parent, int from);

    void InsertItem(TNote* note, Item* parent, int row);
    void RemoveItem(Item* item);
    // Puts the item where its note now is in its parent's list, under the parent's item.
    void PlaceItem(Item* item);
    void ItemChanged(TNote* note, const QList<int>& roles);

    Item* root_ = nullptr;
    QFont treeFont_;
    QFont boldFont_;
    // Made on first use, one per combination of locked and marked.
    mutable std::array<QIcon, 4> icons_;
};

} // namespace vesk
