/*
 * Walks the user through a workbook import on three pages stacked in one dialog. CarregaPlanilha
 * copies the rows it read into cdsDados, and that dataset then feeds the grid through modelo_, the
 * side panel through MostraRegistro and the JSON that Enviar sends. The pages are built once in
 * the constructor; moving between steps only changes the stack's index, from which Passo derives
 * the step number. Refusals and failures travel as exceptions, so the handlers that do real work
 * are connected through qv::ui::guarded.
 */
#include "finance/janelas/receber/Form_Importa_Planilha.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "finance/ImportaTitulos.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

namespace importa_janela_detail {

// The size is scaled from the label's own font, so the heading follows the application's font: a
// 10-point default gives 14 points.
QLabel* Titulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The parent must exist, because its style supplies the icon. The 48-pixel size is a default that
// a caller may lower afterwards, as step 2 does with 24 for its two buttons.
QToolButton* Figura(const char* nome, const QString& texto, QStyle::StandardPixmap icone, QWidget* pai) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setIcon(pai->style()->standardIcon(icone));
  b->setIconSize(QSize(48, 48));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  return b;
}

// The side panel's lines: caption and field.
constexpr std::pair<const char*, const char*> kRegistro[] = {
    {"Razão Social:", "cliente"}, {"Data:", "data"},         {"CPF/CNPJ:", "cpfcnpj"},     {"UF:", "uf"},
    {"CEP:", "cep"},              {"Endereço:", "endereco"}, {"Número:", "numero"},        {"Complemento:", "complemento"},
    {"Bairro:", "bairro"},        {"Cidade:", "municipio"},  {"Valor:", "valor"},          {"Contato:", "contato"},
    {"Email:", "email"},          {"Serviços:", "servico"},  {"Erro(s):", "erros"}};

}  // namespace importa_janela_detail

using namespace importa_janela_detail;

TForm_Importa_Planilha::TForm_Importa_Planilha(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Importa_Planilha"));
  setWindowTitle(QStringLiteral("Importar Títulos"));
  // The dialog deletes itself when closed, so it has to be created with new, and no pointer to it
  // may be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 560);
  // The fields are created before anything else touches the dataset: the model is built over it
  // further down and the captions are set through FieldByName.
  CriaDadosPlanilha(cdsDados);
  auto* raiz = new QVBoxLayout(this);
  cartoes = new QStackedWidget(this);
  raiz->addWidget(cartoes);

  // Step 1: the file.
  auto* passo1 = new QWidget;
  auto* l1 = new QVBoxLayout(passo1);
  l1->addWidget(Titulo(QStringLiteral("Importação de títulos"), passo1));
  l1->addWidget(new QLabel(QStringLiteral("Passo 1 de 3"), passo1));
  l1->addStretch();
  imgEnviar = Figura("imgEnviar", QStringLiteral("Selecionar planilha"), QStyle::SP_DialogOpenButton, passo1);
  l1->addWidget(imgEnviar, 0, Qt::AlignHCenter);
  lblModelo = new QLabel(passo1);
  lblModelo->setObjectName(QStringLiteral("lblModelo"));
  // The link's target is just a marker. QLabel emits linkActivated instead of opening it, and
  // lblModeloClick builds the real address from the network configuration.
  lblModelo->setText(QStringLiteral("(O documento deve ser do tipo .xlsx ou .xls. Caso não tenha o arquivo modelo "
                                    "<a href=\"modelo\">Clique aqui</a>)"));
  lblModelo->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  l1->addWidget(lblModelo, 0, Qt::AlignHCenter);
  l1->addStretch();
  cartoes->addWidget(passo1);

  // Step 2: the rows.
  auto* passo2 = new QWidget;
  auto* l2 = new QVBoxLayout(passo2);
  auto* topo = new QHBoxLayout;
  btnVoltar = Figura("btnVoltar", QStringLiteral("Voltar"), QStyle::SP_ArrowBack, passo2);
  btnVoltar->setIconSize(QSize(24, 24));
  topo->addWidget(btnVoltar);
  auto* cabecalho = new QVBoxLayout;
  cabecalho->addWidget(Titulo(QStringLiteral("Importação de títulos"), passo2));
  cabecalho->addWidget(new QLabel(QStringLiteral("Passo 2 de 3"), passo2));
  topo->addLayout(cabecalho, 1);
  btnEnviar = Figura("btnEnviar", QStringLiteral("Enviar"), QStyle::SP_DialogApplyButton, passo2);
  btnEnviar->setIconSize(QSize(24, 24));
  topo->addWidget(btnEnviar);
  l2->addLayout(topo);
  auto* corpo = new QHBoxLayout;
  grade = new QTableView(passo2);
  grade->setObjectName(QStringLiteral("grDados"));
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsDados);
  modelo_->SetColunas({"data", "servico", "cpfcnpj", "cliente", "valor", "valido"});
  grade->setModel(modelo_.get());
  qv::core::gui::LigaGrid(grade, modelo_.get());
  grade->horizontalHeader()->setStretchLastSection(true);
  corpo->addWidget(grade, 1);
  painelRegistro = new QWidget(passo2);
  painelRegistro->setObjectName(QStringLiteral("pnlRegistro"));
  painelRegistro->setFixedWidth(330);
  auto* lp = new QVBoxLayout(painelRegistro);
  auto* titPainel = new QHBoxLayout;
  titPainel->addWidget(new QLabel(QStringLiteral("<b>Dados do Registro:</b>"), painelRegistro), 1);
  auto* fechar = new QToolButton(painelRegistro);
  fechar->setObjectName(QStringLiteral("btnFecharRegistro"));
  fechar->setText(QStringLiteral("X"));
  titPainel->addWidget(fechar);
  lp->addLayout(titPainel);
  registro_ = new QLabel(painelRegistro);
  registro_->setObjectName(QStringLiteral("lblRegistro"));
  registro_->setWordWrap(true);
  registro_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  registro_->setTextFormat(Qt::RichText);
  lp->addWidget(registro_, 1);
  corpo->addWidget(painelRegistro);
  l2->addLayout(corpo, 1);
  cartoes->addWidget(passo2);

  // Step 3: done.
  auto* passo3 = new QWidget;
  auto* l3 = new QVBoxLayout(passo3);
  l3->addWidget(Titulo(QStringLiteral("Importação de títulos"), passo3));
  l3->addWidget(new QLabel(QStringLiteral("Concluída"), passo3));
  l3->addStretch();
  auto* concluido = Figura("imgConcluido",
                           QStringLiteral("Os títulos foram importados com sucesso. Clique aqui para retornar à "
                                          "tela de início"),
                           QStyle::SP_DialogYesButton, passo3);
  l3->addWidget(concluido, 0, Qt::AlignHCenter);
  l3->addStretch();
  cartoes->addWidget(passo3);

  const std::pair<const char*, const char*> legendas[] = {{"data", "Data"},       {"servico", "Serviço"},
                                                          {"cpfcnpj", "CPF/CNPJ"}, {"cliente", "Cliente"},
                                                          {"valor", "Valor"},      {"valido", "Status"}};
  // The captions live in the window's own dataset, so they are set once here and the model is
  // reloaded after them. CarregaPlanilha later replaces rows and not fields, which is why they
  // survive each load.
  for (const auto& [campo, legenda] : legendas) cdsDados.FieldByName(campo).DisplayLabel = legenda;
  modelo_->Recarrega();

  // Turns a member function into a slot that takes no arguments. Qt drops a signal's surplus
  // arguments, so the same helper serves clicked, linkActivated and doubleClicked.
  auto guarda = [this](void (TForm_Importa_Planilha::*f)()) {
    return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); };
  };
  connect(imgEnviar, &QToolButton::clicked, this, guarda(&TForm_Importa_Planilha::AbrePlanilha));
  connect(btnEnviar, &QToolButton::clicked, this, guarda(&TForm_Importa_Planilha::EnviarClick));
  connect(btnVoltar, &QToolButton::clicked, this, guarda(&TForm_Importa_Planilha::Voltar));
  connect(fechar, &QToolButton::clicked, this, [this] { painelRegistro->hide(); });
  connect(concluido, &QToolButton::clicked, this, [this] { cartoes->setCurrentIndex(0); });
  connect(lblModelo, &QLabel::linkActivated, this, guarda(&TForm_Importa_Planilha::lblModeloClick));
  connect(grade, &QTableView::doubleClicked, this, guarda(&TForm_Importa_Planilha::AlternaPainel));
  connect(modelo_.get(), &qv::core::gui::DataSetTableModel::linhaAtualMudou, this, [this] { MostraRegistro(); });
  cartoes->setCurrentIndex(0);
  painelRegistro->hide();
}

// Members are destroyed right after this body, modelo_ before cdsDados, while the grid is a child
// widget and lives on until the base destructor. The model is therefore detached here, with both
// ends still alive.
TForm_Importa_Planilha::~TForm_Importa_Planilha() {
  if (modelo_) modelo_->Desliga();
}

// The stack counts from 0 and the steps from 1: index 1, the rows, is step 2.
int TForm_Importa_Planilha::Passo() const { return cartoes->currentIndex() + 1; }

// Tests isHidden because isVisible would also be false while the dialog itself is not shown or
// another page is on top.
bool TForm_Importa_Planilha::PainelAberto() const { return !painelRegistro->isHidden(); }

void TForm_Importa_Planilha::AbrePlanilha() {
  const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"), QString(),
                                                       QStringLiteral("Excel Files (*.xls *.xlsx *.xlsm)"));
  if (!arquivo.isEmpty()) CarregaPlanilha(arquivo.toStdString());
}

// The workbook goes into a separate dataset first, so a file that yields no rows returns before
// cdsDados or the current page changes, and rows loaded earlier stay in place.
void TForm_Importa_Planilha::CarregaPlanilha(const std::string& arquivo) {
  qv::data::DataSet lidos;
  if (LerPlanilha(arquivo, lidos) == 0) return;
  {
    // The inner block ends the wait before the page turns and the panel is refreshed.
    qv::ui::EsperaAberta espera("Buscando Movimentações...");
    // Both datasets have the same fields; the window's keeps its captions.
    std::vector<std::vector<qv::data::Variant>> linhas;
    for (lidos.First(); !lidos.Eof(); lidos.Next()) {
      auto& l = linhas.emplace_back();
      // Values are taken by position, without names. Both datasets must keep the same fields in
      // the same order, or a value would land under another caption.
      for (int i = 0; i < lidos.FieldCount(); ++i) l.push_back(lidos.Fields(i).Value());
    }
    cdsDados.EmptyDataSet();
    cdsDados.AppendRecords(std::move(linhas));
    cdsDados.First();
  }
  painelRegistro->hide();
  cartoes->setCurrentIndex(1);
  MostraRegistro();
}

void TForm_Importa_Planilha::EnviarClick() {
  if (!qv::core::gui::API::Mensagem("Apenas os títulos Validados serão importados!\nDeseja realmente continuar?",
                                    qv::core::TMensagem::TmConfirma))
    return;
  Enviar();
}

// The page turns after the import call has returned. If that call raises, the last two lines are
// skipped and the user stays on step 2 with the rows still loaded.
void TForm_Importa_Planilha::Enviar() {
  {
    qv::ui::EsperaAberta espera("Processando Títulos...");
    const std::string json = GeraJsonTitulosValidos(cdsDados);
    // A session set through UsaSessao takes precedence; with none, the overload without a session
    // is called.
    if (sessao_) TImportarExecel::ImportarTitulos(json, *sessao_);
    else TImportarExecel::ImportarTitulos(json);
  }
  cartoes->setCurrentIndex(2);
  painelRegistro->hide();
}

// The rows are not emptied: they remain in cdsDados until the next load with rows replaces them.
void TForm_Importa_Planilha::Voltar() {
  painelRegistro->hide();
  cartoes->setCurrentIndex(0);
}

// Passing the hidden state to setVisible flips the panel: hidden gives true and shows it, shown
// gives false and hides it.
void TForm_Importa_Planilha::AlternaPainel() {
  painelRegistro->setVisible(painelRegistro->isHidden());
  MostraRegistro();
}

void TForm_Importa_Planilha::MostraRegistro() {
  if (cdsDados.IsEmpty()) {
    registro_->clear();
    return;
  }
  QString texto = QStringLiteral("<table>");
  for (const auto& [legenda, campo] : kRegistro) {
    const auto& f = cdsDados.FieldByName(campo);
    // Escaping comes before the line breaks are replaced. In the opposite order the break tags
    // would be escaped too and appear as text in the panel.
    QString valor = qv::core::gui::FormataValor(f, f.Value()).toHtmlEscaped();
    valor.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Both values go to arg in one call, which substitutes them in a single pass, so a cell
    // holding the text %2 is shown as it is and not replaced.
    texto += QStringLiteral("<tr><td width=110 valign=top><b>%1</b></td><td>%2</td></tr>")
                 .arg(QString::fromUtf8(legenda), valor);
  }
  registro_->setText(texto + QStringLiteral("</table>"));
}

void TForm_Importa_Planilha::lblModeloClick() {
  // An empty endpoint short-circuits the test below, so no incomplete address is handed to the
  // desktop; that case and a failed opening end in the same message.
  const auto rede = qv::core::ConfiguracaoRedeAtual();
  const std::string url = rede.s3Endpoint + "/" + rede.s3BucketInstaladores +
                          "/Quorvane/Templates/exemplo-importacao-titulos.xlsx";
  if (rede.s3Endpoint.empty() || !qv::ui::openUrl(QUrl(QString::fromStdString(url))))
    throw qv::core::AppError("Não foi possível abrir o modelo da planilha: o endereço do armazenamento não está "
                             "configurado.");
}

}  // namespace qv::finance
