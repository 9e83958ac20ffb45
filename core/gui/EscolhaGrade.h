#pragma once
// Picking one of a product's grades through the registered grade picker, offering to try again
// while the user closes it without a choice. Item windows of orders and notes share it so that
// the picker's conversation (its properties, the retry question) has one home.

#include <cstdint>

class QWidget;

namespace qv::core {
class TClasseBase;
}

namespace qv::core::gui {

// Answers the chosen grade's key with its TProdutoGrade record read into `grade`, or 0 once the
// user declines to try again. The picker reads the product from `dono`'s "CODPRODUTOGRADE"
// property and answers its choice in its own "GRADE" property (0: none chosen).
std::int64_t EscolheGradeProduto(QWidget* dono, std::int64_t produto, qv::core::TClasseBase& grade);

}  // namespace qv::core::gui
