/*
 * Shows one product's registered tax data beside the data the API gave for it, and on request
 * writes the API's data to the product. The constructor reduces both sides to one table of rows,
 * each with its two texts and a flag for a difference, and draws that table twice, once per side.
 * Destacado reads the flag back from the drawn editors. The two buttons close the window and
 * record the outcome in produtoatualizado.
 */
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Compare_Produto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/audit/Imendes.h"

namespace qv::arquivosfiscais {

namespace {

// Turns a stored key into the code a user knows. Key 0 means none and gives an empty text; a key
// absent from the table is shown as its own number, so 37 without a pair reads "37" instead of
// vanishing.
QString Codigo(const std::vector<TabelasCodigos::Par>& t, std::int64_t chave) {
  if (chave == 0) return {};
  for (const auto& p : t)
    if (p.codigo == chave) return QString::fromStdString(p.valor);
  return QString::number(chave);
}
// The locale is fixed so that the text does not depend on the machine's settings: 7.5 reads "7,50
// %".
QString Taxa(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) + " %"; }

// One row of the comparison. difere is taken from the stored values and not from the two texts.
struct Campo {
  const char* grupo;
  const char* legenda;
  QString local, api;
  bool difere;
};

}  // namespace

TForm_Utilitario_Auditoria_Compare_Produto::TForm_Utilitario_Auditoria_Compare_Produto(const LinhaAuditoria& l,
                                                                                       const TabelasCodigos& t,
                                                                                       QWidget* parent)
    : QDialog(parent), linha_(l) {
  setObjectName(QStringLiteral("Form_Utilitario_Auditoria_Compare_Produto"));
  setWindowTitle(QStringLiteral("Comparação Produto Individual"));
  // Room for every editor at its full height.
  setFixedSize(640, 540);
  QString natLocal, natApi;
  // Unlike Codigo, a key not found here leaves the text empty, with no number in its place.
  for (const auto& n : t.natureza) {
    if (n.codigo == l.NATRECEITAISENTA) natLocal = QString::fromStdString(n.natureza);
    if (n.codigo == l.NATRECEITAISENTAAPI) natApi = QString::fromStdString(n.natureza);
  }
  // Rates are compared in whole hundredths, the precision Taxa shows, so noise in a double does
  // not mark a row. 18.00 and 18.001 both become 1800 and are equal; 18.00 and 18.01 become 1800
  // and 1801 and differ.
  const auto duas = [](double a, double b) { return qRound64(a * 100) != qRound64(b * 100); };
  // Rows of one group must stay together, since a new box opens whenever the group changes. Each
  // legend must be unique, because it becomes part of the editor's object name.
  const Campo campos[] = {
      {"Informações de Icms", "Cst", Codigo(t.cst, l.CST), Codigo(t.cst, l.CSTAPI), l.CST != l.CSTAPI},
      {"Informações de Icms", "Alíquota Icms", Taxa(l.ALIQICMS), Taxa(l.ALIQICMSAPI), duas(l.ALIQICMS, l.ALIQICMSAPI)},
      {"Informações de Icms", "Redução Bc Icms", Taxa(l.REDBCICMS), Taxa(l.REDBCICMSAPI), duas(l.REDBCICMS, l.REDBCICMSAPI)},
      {"Informações de Icms", "Cfop Entrada", Codigo(t.cfop, l.CFOPENTRADA), Codigo(t.cfop, l.CFOPENTRADAAPI),
       l.CFOPENTRADA != l.CFOPENTRADAAPI},
      {"Informações de Icms", "CFOP Saída", Codigo(t.cfop, l.CFOPSAIDA), Codigo(t.cfop, l.CFOPSAIDAAPI),
       l.CFOPSAIDA != l.CFOPSAIDAAPI},
      {"Informações de Pis/Cofins", "Cst Entrada", Codigo(t.cstpis, l.CSTPISCOFINSENTRADA),
       Codigo(t.cstpis, l.CSTPISCOFINSENTRADAAPI), l.CSTPISCOFINSENTRADA != l.CSTPISCOFINSENTRADAAPI},
      {"Informações de Pis/Cofins", "Cst Saída", Codigo(t.cstpis, l.CSTPISCOFINSSAIDA),
       Codigo(t.cstpis, l.CSTPISCOFINSSAIDAAPI), l.CSTPISCOFINSSAIDA != l.CSTPISCOFINSSAIDAAPI},
      {"Outras Informações", "Ncm", Codigo(t.ncm, l.NCM), Codigo(t.ncm, l.NCMAPI), l.NCM != l.NCMAPI},
      {"Outras Informações", "Cest", Codigo(t.cest, l.CEST), Codigo(t.cest, l.CESTAPI), l.CEST != l.CESTAPI},
      {"Outras Informações", "Nat. Receita", natLocal, natApi, l.NATRECEITAISENTA != l.NATRECEITAISENTAAPI},
  };

  auto* layout = new QVBoxLayout(this);
  auto* acoes = new QHBoxLayout;
  auto* atualizar = new QPushButton(QStringLiteral("&Atualizar Produto Dados API"));
  atualizar->setObjectName(QStringLiteral("btnAtualizar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  acoes->addWidget(atualizar);
  acoes->addWidget(cancelar);
  acoes->addStretch(1);
  layout->addLayout(acoes);
  auto* produto = new QLabel(QString::fromStdString(l.DESCRICAO));
  produto->setObjectName(QStringLiteral("lbProduto"));
  layout->addWidget(produto);

  auto* lados = new QHBoxLayout;
  // Both sides walk the same table, which keeps their rows in the same order and number.
  for (int lado = 0; lado < 2; ++lado) {
    auto* painel = new QVBoxLayout;
    auto* titulo = new QLabel(lado == 0 ? QStringLiteral("Dados cadastrados") : QStringLiteral("Dados API Tributos"));
    titulo->setStyleSheet(QStringLiteral("background: #008080; color: white; padding: 3px; font-weight: bold;"));
    painel->addWidget(titulo);
    QGroupBox* grupo = nullptr;
    QFormLayout* form = nullptr;
    const char* atual = nullptr;
    for (const auto& c : campos) {
      // The texts are compared because equal literals are not guaranteed to share one address.
      if (!atual || QString::fromUtf8(atual) != QString::fromUtf8(c.grupo)) {
        grupo = new QGroupBox(QString::fromUtf8(c.grupo));
        form = new QFormLayout(grupo);
        painel->addWidget(grupo);
        atual = c.grupo;
      }
      auto* e = new QLineEdit(lado == 0 ? c.local : c.api);
      e->setReadOnly(true);
      e->setObjectName((lado == 0 ? QStringLiteral("local:") : QStringLiteral("api:")) + QString::fromUtf8(c.legenda));
      // Only the API's side is coloured; the registered side stays plain even where the values
      // differ.
      if (lado == 1 && c.difere) {
        e->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);")
                             .arg(kVerdeDinheiro[0])
                             .arg(kVerdeDinheiro[1])
                             .arg(kVerdeDinheiro[2]));
        // Destacado reads this property, so it must be set wherever the colour is.
        e->setProperty("destacado", true);
      }
      form->addRow(QString::fromUtf8(c.legenda), e);
    }
    painel->addStretch(1);
    lados->addLayout(painel, 1);
  }
  layout->addLayout(lados, 1);

  connect(atualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnAtualizarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

// Takes the legend exactly as in the table, such as "Cst Entrada". An unknown legend gives false,
// just like a row whose sides agree.
bool TForm_Utilitario_Auditoria_Compare_Produto::Destacado(const QString& legenda) const {
  const auto* e = findChild<QLineEdit*>(QStringLiteral("api:") + legenda);
  return e && e->property("destacado").toBool();
}

// If the update throws, nothing after it runs: linha_ is not passed to CopiaGravados,
// produtoatualizado is not set and the window stays open.
void TForm_Utilitario_Auditoria_Compare_Produto::btnAtualizarClick() {
  auto& ui = qv::ui::service();
  if (!ui.message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente executar a operação?"))) return;
  TImendes::AtualizaProdutosDadosImendes({AtualizacaoDaLinha(linha_)});
  CopiaGravados(linha_);
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Produto atualizado com sucesso!"));
  // Set before accept, whose signals may lead a listener to read it.
  produtoatualizado = true;
  accept();
}

// Runs for the button only: Esc goes to reject directly and leaves produtoatualizado as it was.
void TForm_Utilitario_Auditoria_Compare_Produto::btnCancelarClick() {
  produtoatualizado = false;
  reject();
}

}  // namespace qv::arquivosfiscais
