#pragma once
// Windows that fit the screen they open on: the smallest screens the program is used on are
// 1024×640 and 1366×768, where a window laid out for a wide monitor would lose its edges.
// A window's content that may outgrow the screen goes in a scroll area; a window is sized to the
// screen's free area at most and placed inside it; grid headers are at least as wide as their
// captions.

class QAbstractItemView;
class QHeaderView;
class QRect;
class QScrollArea;
class QTabWidget;
class QTableView;
class QWidget;

namespace qv::ui {

// The free area of the screen the window opens on (the owner's, else the primary one), less the
// window-manager frame, in global coordinates: what a window's own geometry may take.
QRect availableFor(QWidget* window);

// Shrinks the window to the free area when it is larger (never below its layout's minimum), grows
// one opened smaller than its scrolled content as far as the area allows, and moves it inside:
// where its own code placed it, else centred over its owner or on the free area. A list whose
// items were loaded before (CFOP or NCM descriptions) and that would need more than a third of the
// area is sized to twenty characters instead, and so is one sized so by its window whose minimum
// still is its longest item's. A maximised or full screen window is left alone.
void fitToScreen(QWidget* window);

// A frameless scroll area over `content` that scrolls only when the window is smaller than what the
// content needs; otherwise it stretches the content like a plain container. Owned by `parent`.
QScrollArea* scrolling(QWidget* content, QWidget* parent = nullptr);

// A tab widget as tall and wide as the page it shows, not as its largest page: a tall page kept
// behind a tab (a line's editors under its grid) no longer makes the window's form scroll.
void sizeToCurrentPage(QTabWidget* pages);

// Keeps the grid at least as tall as its header and `rows` of its rows, its horizontal scroll bar too
// while shown: a list squeezed by what lies around it (an item's editor opened under it) still shows
// rows enough to read where one is. Follows the header's and the rows' height and the bar.
void keepRowsInSight(QTableView* grid, int rows = 3);

// Keeps every section of the header at least as wide as its caption, now and whenever the model's
// columns or captions change. Sections the user or the window widened stay as they are.
void fitSectionsToCaptions(QHeaderView* header);

// Keeps the grid's columns inside what its viewport shows, now and whenever the grid is resized or its
// model's columns, rows, captions or texts change: each column keeps at least its caption (and a number column its
// widest value), a cut name or date widens to what it shows into the room the others can give, and
// widths a window gave stay while everything fits; where even the captions are too wide, the grid
// scrolls as before.
void fitSectionsToViewport(QAbstractItemView* grid, QHeaderView* header);
// The header's present widths are the user's (a layout they saved, just restored): fitting leaves
// them as they are, as it leaves a column the user dragged.
void keepSectionWidths(QHeaderView* header);

// Qt 6.4 takes a tab bar's right arrow from its last tab even when that tab is hidden (a product's
// online pages): the arrow turns grey while shown tabs still lie past the bar's edge, out of the
// mouse's reach. Given a tab bar about to be painted (after each scroll, change of tab or resize) or its
// arrow that has just changed state, enables the arrow again while a shown tab lies past it; its click
// scrolls to that tab as ever. Anything else is left alone.
void keepTabArrowReachable(QWidget* widget);

}  // namespace qv::ui
