#pragma once
// What the register windows of this module share: their registration in the window registry and
// small helpers over their grids and editors.

#include <memory>
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/base/Tipos.h"
#include "core/gui/GradePesquisa.h"
#include "platform/ui/UiService.h"

class QBoxLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QStyledItemDelegate;
class QWidget;

namespace qv::data {
class DataSet;
}

namespace qv::core {
class TClasseBase;
}

namespace qv::registers {

// Puts the windows of the people register in the window registry and their classes in the class
// registry. The program calls it at start-up: a static library's self-registration alone is
// dropped by the linker when nothing else uses the window.
void RegistraJanelasCadastros();

namespace janelas {

using qv::core::gui::Coluna;
using qv::core::gui::DefineGrade;

// A fixed list for a drop-down: CODIGO and DESCRICAO, one row per pair.
void Lista(qv::data::DataSet& ds, std::initializer_list<std::pair<int, const char*>> itens, int tamanho = 80);

// A price-table row's adjustment kind as its grid text (TextoTipoAjuste).
QStyledItemDelegate* DelegadoTipoAjuste(QObject* pai);

// What is typed or pasted becomes upper case.
void Maiusculas(QLineEdit* editor);

// The typed tags (separated by commas) as a PostgreSQL array literal: each name quoted, so
// commas, quotes and braces in a name stay inside it.
std::string ArrayDeTags(const std::string& texto);

// The product whose property `campo` equals `valor` (read without its child lists); when `valor`
// is empty or finds nothing, the shared product search opens instead: the pick, or nothing.
std::unique_ptr<qv::core::TClasseBase> ProdutoOuPesquisa(std::string_view campo, const qv::core::Variant& valor);

// A row being inserted or edited.
bool EmEdicao(const qv::data::DataSet& ds);

// A button named `nome` (the name tests and the tab's own code find it by) added to `linha`.
QPushButton* Botao(QWidget* pai, QBoxLayout* linha, const char* nome, const char* texto);
// Shows or hides the buttons named under `raiz`.
void MostraBotoes(QWidget* raiz, std::initializer_list<const char*> nomes, bool visiveis);

// The wait window with its text, closed however the block ends.
using Espera = qv::ui::EsperaAberta;

}  // namespace janelas
}  // namespace qv::registers
