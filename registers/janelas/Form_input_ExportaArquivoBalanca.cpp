/*
 * Exports the products sold by scale into the files of a chosen scale model. The products are
 * selected once, while the window is being built, and kept in cds_; the export then reads that
 * dataset together with the two checked options, generates the contents, writes them to the
 * scale's folder and reports the path. When the selection finds nothing, the window warns and
 * closes itself.
 */
#include "registers/janelas/Form_input_ExportaArquivoBalanca.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/balanca/ArquivoBalanca.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace exporta_balanca_detail {

struct ItemBalanca {
  const char* legenda;
  const char* dica;
};
// The position is the radio button's id, which ExportaArquivoBalanca casts straight to
// TTipoBalanca. The order must therefore follow that enum, and the constructor's loop must cover
// the same number of entries.
constexpr ItemBalanca kItens[] = {
    {"Filizola", "Arquivos CADTXT e SETORTXT"},
    {"Toledo - MVG4", "Arquivo TXITENS"},
    {"Toledo - MGV5(v1)", "Arquivo ITENSMGV"},
    {"Toledo - MGV5(v2)", "Arquivos ITENSMGV e TXINFO"},
    {"Toledo - MGV5(v3)", "Arquivos ITENSMGV e TXINFO"},
};

// At most this many refused products are named; the rest are counted.
constexpr std::size_t kRecusadosListados = 20;

// Keeps the message box at a readable height. With 23 refused products it names 20 and ends with
// "... e mais 3 produtos."; with exactly 20 there is no closing line.
std::string ListaRecusados(const std::vector<TProdutoRecusado>& r) {
  std::string s = "Produtos deixados fora dos arquivos, porque a balança não aceita o valor:";
  for (std::size_t i = 0; i < r.size() && i < kRecusadosListados; ++i)
    s += "\n" + std::to_string(r[i].codigo) + " - " + r[i].descricao + ": " + r[i].motivo;
  if (r.size() > kRecusadosListados) s += "\n... e mais " + std::to_string(r.size() - kRecusadosListados) + " produtos.";
  return s;
}

}  // namespace exporta_balanca_detail

using namespace exporta_balanca_detail;

TForm_input_ExportaArquivoBalanca::TForm_input_ExportaArquivoBalanca(QWidget* parent)
    : QDialog(parent), cds_(std::make_unique<qv::data::DataSet>()) {
  setObjectName(QStringLiteral("Form_input_ExportaArquivoBalanca"));
  setWindowTitle(QStringLiteral("Exporta Arquivo Balança"));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  auto* grupoTipo = new QGroupBox(QStringLiteral("Tipo Balança"));
  grupoTipo->setObjectName(QStringLiteral("rgTipoBalanca"));
  auto* tipos = new QVBoxLayout(grupoTipo);
  tipo_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kItens[i].legenda));
    b->setObjectName(QStringLiteral("rgTipoBalanca%1").arg(i));
    b->setToolTip(QString::fromUtf8(kItens[i].dica));
    tipo_->addButton(b, i);
    tipos->addWidget(b);
  }
  tipo_->button(0)->setChecked(true);
  layout->addWidget(grupoTipo);

  auto* grupoExportacao = new QGroupBox(QStringLiteral("Exportar Por"));
  grupoExportacao->setObjectName(QStringLiteral("rgTipoExportacao"));
  auto* colunas = new QGridLayout(grupoExportacao);
  exportacao_ = new QButtonGroup(this);
  const char* const exportacoes[] = {"Código Produto", "Referência Produto"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(exportacoes[i]));
    b->setObjectName(QStringLiteral("rgTipoExportacao%1").arg(i));
    exportacao_->addButton(b, i);
    colunas->addWidget(b, 0, i);
  }
  exportacao_->button(0)->setChecked(true);
  layout->addWidget(grupoExportacao);
  layout->addStretch();

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* ok = new QPushButton(QStringLiteral("Gerar"));
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExportaArquivoBalanca(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
  resize(360, 300);

  // Runs after the widgets are in place, and its result serves every export made from this window.
  qv::ui::guarded([this] { SelecionaProdutosExportacao(); });
}

TForm_input_ExportaArquivoBalanca::~TForm_input_ExportaArquivoBalanca() = default;

void TForm_input_ExportaArquivoBalanca::SelecionaProdutosExportacao() {
  {
    qv::ui::EsperaAberta espera("Selecionando produtos para exportação...");
    // Closing and dropping the old field definitions lets the method run again on the same
    // dataset.
    cds_->Close();
    cds_->ClearFieldDefs();
    qv::reports::TConsulta consulta;
    consulta.FiltraProdutoBalanca(*cds_);
  }
  // A dataset that the query left closed counts as having no products, and testing that first
  // avoids asking it for a record count.
  semProdutos_ = !cds_->Active() || cds_->RecordCount() == 0;
  if (!semProdutos_) return;
  API::Mensagem("Não há produtos para balança!", TmAdvertencia);
  // The call comes from the constructor, before the window is shown, when there is nothing to
  // close yet. The zero timer puts the close off until the event loop runs.
  QTimer::singleShot(0, this, &QWidget::close);
}

void TForm_input_ExportaArquivoBalanca::ExportaArquivoBalanca() {
  const auto tipo = static_cast<TTipoBalanca>(tipo_->checkedId());
  const auto por = static_cast<TExportarPor>(exportacao_->checkedId());
  // Works on the products selected earlier, without a new query, so later changes to the products
  // are not picked up here.
  const TExportacaoBalanca e = GeraExportacaoBalanca(LeProdutosBalanca(*cds_), tipo, por);
  const auto pasta = PastaBalanca(tipo);
  GravaArquivosBalanca(e, pasta);
  // Appending an empty name adds the trailing separator, so the message shows a folder: "dir"
  // becomes "dir/" or "dir\" depending on the platform.
  const std::string caminho = (pasta / "").string();
  API::Mensagem(tipo == TTipoBalanca::Filizola ? "Arquivo filizola gerado com sucesso em:\n" + caminho
                                               : "Arquivo Toledo Gerado com sucesso em:\n" + caminho,
                TmAviso);
  // Refused products do not stop the export: the files are already written at this point, and the
  // list follows the success message.
  if (!e.recusados.empty()) API::Mensagem(ListaRecusados(e.recusados), TmAdvertencia);
}

}  // namespace qv::registers
