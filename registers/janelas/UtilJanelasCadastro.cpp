// The register windows' small helpers over their grids and editors; the windows build on them, and their
// registration (JanelasCadastro.cpp) on the windows.
#include "registers/janelas/JanelasCadastro.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QValidator>

#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"
#include "registers/Produto.h"
#include "registers/TabelaPreco.h"

namespace qv::registers {

namespace janelas {

// Both fields are declared before CreateDataSet builds the set, and rows can only be appended
// after that. `tamanho` limits the DESCRICAO column alone. Rows keep the order of `itens`.
void Lista(qv::data::DataSet& ds, std::initializer_list<std::pair<int, const char*>> itens, int tamanho) {
  ds.AddFieldDef("CODIGO", qv::core::ftInteger);
  ds.AddFieldDef("DESCRICAO", qv::core::ftString, tamanho);
  ds.CreateDataSet();
  for (const auto& [codigo, texto] : itens) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(qv::core::Variant(std::int64_t{codigo}));
    ds.FieldByName("DESCRICAO").SetAsString(texto);
    ds.Post();
  }
}

// Looks the product up by equality on `campo` first and opens the search window only when `valor`
// is empty or matches nothing. The result is null when the search ends without a product, so
// callers must test it.
std::unique_ptr<qv::core::TClasseBase> ProdutoOuPesquisa(std::string_view campo, const qv::core::Variant& valor) {
  auto produto = std::make_unique<TProduto>();
  produto->SetCarregaSubClasses(false);
  if (!valor.IsEmptyOrNull()) {
    produto->SetFiltro(campo, qv::core::tcIgual, valor);
    const bool achou = produto->Read();
    // Cleared on a hit and on a miss alike, because the same object is either returned or handed
    // to the search, and neither should carry this lookup's filter.
    produto->LimpaFiltro();
    if (achou) return produto;
  }
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasseProduto(std::move(produto));
  // An object without a positive CODIGO counts as no choice; an empty code becomes 0 here and is
  // dropped too.
  if (escolhido && escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) escolhido.reset();
  return escolhido;
}

bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}

// `pai` owns the button. The object name matters beyond styling: MostraBotoes finds buttons by it.
QPushButton* Botao(QWidget* pai, QBoxLayout* linha, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  linha->addWidget(b);
  return b;
}

// A name with no matching button under `raiz` is skipped.
void MostraBotoes(QWidget* raiz, std::initializer_list<const char*> nomes, bool visiveis) {
  for (const char* n : nomes)
    if (auto* b = raiz->findChild<QPushButton*>(QString::fromLatin1(n))) b->setVisible(visiveis);
}

// Builds a PostgreSQL array literal from comma-separated text: `a, b"c,,` gives `{"a","b\"c"}`,
// and empty text gives `{}`.
std::string ArrayDeTags(const std::string& texto) {
  std::string r = "{";
  std::size_t inicio = 0;
  bool primeiro = true;
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find(',', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string tag = texto.substr(inicio, fim - inicio);
    while (!tag.empty() && tag.front() == ' ') tag.erase(tag.begin());
    while (!tag.empty() && tag.back() == ' ') tag.pop_back();
    if (!tag.empty()) {
      if (!primeiro) r += ',';
      primeiro = false;
      r += '"';
      for (char c : tag) {
        // Inside a quoted element, a bare quote would end it and a backslash would swallow the
        // next character.
        if (c == '"' || c == '\\') r += '\\';
        r += c;
      }
      r += '"';
    }
    inicio = fim + 1;
  }
  return r + "}";
}

namespace detail_janelas {

class TipoAjusteDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& valor, const QLocale&) const override {
    return QString::fromStdString(TextoTipoAjuste(valor.toLongLong()));
  }
};

}  // namespace detail_janelas

// The delegate belongs to `pai`, which deletes it.
QStyledItemDelegate* DelegadoTipoAjuste(QObject* pai) { return new detail_janelas::TipoAjusteDelegate(pai); }

void Maiusculas(QLineEdit* editor) { qv::core::gui::Maiusculas(editor); }

}  // namespace janelas
}  // namespace qv::registers
