#pragma once
// The payment line of an NF-e group, as the editing windows of exit and inbound notes enter it:
// the list of payment kinds their combos offer and the check of a line before it is posted.

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>

class QLineEdit;
class QWidget;

#include "core/base/Tipos.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"

namespace qv::nfe {

// The payment kinds (CODIGO two digits, DESCRICAO) in the order the combos list them.
void PreencheTiposPagamento(qv::data::DataSet& lista);

// The check of the current payment line before "Gravar": its wrong boxes listed to the user as
// `tipo`, with the focus on the kind combo of `janela`; true when the line may be posted. Kind and
// value always; with `cartaoEOutros` also the administrator and authorisation code of a card and
// the description of kind 99 (the windows that hold those boxes).
bool ConfereLinhaFormaPagamento(QWidget* janela, const qv::data::DataSet& linha, bool cartaoEOutros,
                                qv::core::TMensagem tipo);

// "Excluir" (the current line) or "Exclui Todas" (`todas`), after the user's yes; with no line
// the user is told there is none.
void ExcluiFormasPagamento(qv::data::DataSet& formas, bool todas);

// The totals box "Totalizadores": "Total Nota" bound to TOTALNOTA of `dados`, and the received and
// remaining boxes the window fills (returned through the two pointers).
QWidget* MontaTotaisFormaPagamento(qv::data::DataSet& dados, QLineEdit*& recebido, QLineEdit*& restante);

// A row of push buttons (object name, caption, action run inside the error guard), left-aligned.
QWidget* LinhaBotoes(QWidget* dono,
                     std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> lista);

}  // namespace qv::nfe
