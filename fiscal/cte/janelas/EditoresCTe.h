#pragma once
// The editors, lists and look-ups the CT-e and CT-e OS windows build alike: fixed and auxiliary
// lists for combos, editors bound to a dataset field, the light red of an entry left empty, a
// municipality by IBGE code or picked, and the first numbering the user confirms.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/gui/EditoresDados.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"

class QColor;
class QEvent;
class QObject;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace qv::data {
class DataSet;
class DateTime;
class Variant;
}

namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::ui {
class RibbonGroup;
}

namespace qv::cte::editores {

// The status column's text colour in a list of CT-e or CT-e OS (green sent, red cancelled);
// invalid for the other columns.
QColor CorDoStatusNaGrade(const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha);
// The actions bar a document window puts beside the base's bars (shown with the list only).
qv::ui::RibbonGroup* BarraAcoes(QWidget* janela, const char* titulo, const char* nome);
// A menu entry named for tests, running `f` inside the error guard.
void ItemMenu(QMenu* menu, QObject* dono, const char* nome, const char* texto, std::function<void()> f);

// A key-and-text list for a combo.
void ListaFixa(qv::data::DataSet& cds, std::initializer_list<std::pair<int, const char*>> itens);
// An auxiliary table as key and "code - description".
void ListaAuxiliar(qv::data::DataSet& cds, std::string_view tabela, std::initializer_list<const char*> codigo);
// The tax classifications of the IBS and the CBS a document may carry ("CTe", "CTeOS"; the table's
// documents), from the server's tables: key the classification's six digits, text its code, its
// description, CST, reductions and the annex of Lei Complementar 214/2025 that lists what it covers.
void ListaClassificacoes(qv::data::DataSet& cds, std::string_view documento);
// The tab of the IBS and the CBS of a CT-e or CT-e OS ("IBS / CBS"): the classification picked from
// `classificacoes` (its CST follows it) and what the tax kernel computed into `dados`, read-only.
// `mudou` runs once the user picked another classification.
QWidget* AbaIbsCbs(qv::data::DataSet& dados, qv::data::DataSet& classificacoes, std::function<void()> mudou);
// The CFOP picker's source (output CFOPs only when `saida`) as key and "CFOP - description".
void ListaCfop(qv::data::DataSet& cds, bool saida);

template <class E>
E* Ligado(const char* nome, qv::data::DataSet& ds, const char* campo, bool leitura = false) {
  auto* e = qv::core::gui::EditorLigado<E>(nome, ds, campo);
  if constexpr (std::is_base_of_v<QLineEdit, E>) e->setReadOnly(leitura);
  return e;
}
qv::core::gui::DbLookupCombo* Combo(const char* nome, qv::data::DataSet& ds, const char* campo,
                                    qv::data::DataSet& lista);
QPushButton* Botao(const char* nome, const char* texto);
// Digits, backspace and Enter only, as the code editors take.
void SoDigitos(QLineEdit* e);
// The light red of an entry the user left empty; `vazio` false puts the normal colour back.
void MarcaVazio(QWidget* w, bool vazio);
using qv::cte::CriaLista;

// The municipality of IBGE code `codigo` from the shipped table (loaded into `municipios` on first
// use); the picker when asked or when the code is not there. False when nothing was chosen.
bool EscolheMunicipio(qv::data::DataSet& municipios, const std::string& codigo, bool botao, qv::data::Variant& cod,
                      qv::data::Variant& nome);

// In a list's several-document mail mode a row is marked, not opened: true (consumed) for a double
// click and for Space on the list itself, which runs `marca`.
bool MarcaEmVezDeAbrir(QObject* alvo, QEvent* e, const QObject* lista, const std::function<void()>& marca);

// Opens the registered window `nome` over `dono`, modally until it closes (it frees itself), with
// the property `propriedade` set to `valor` first.
void AbreModal(QWidget* dono, const char* nome, const char* propriedade, long long valor);

// The series and number where a company's first document of kind `tipoDoc` starts, as the user
// confirms them in the numbering dialog; raises a silent stop when the user gives up.
std::pair<int, int> NumeracaoInicial(QWidget* dono, int tipoDoc, int serieSugerida);

using qv::cte::AgoraNaEmpresa;

}  // namespace qv::cte::editores
