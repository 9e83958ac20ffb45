/*
 * Shows a modal grid of open manifests and closes the current one. Acrescenta puts rows into
 * cdsDados, DefineMunicipio changes their municipality, and both end in MontaCelulas, which
 * rebuilds the widgets laid over the third column. Encerrar reads the current row, loads the
 * stored manifest with that access key or builds a small one from the row, and hands it to
 * TMDFeUtils. The buttons act on the current record of cdsDados, so code that walks this data set
 * has to put the position back.
 */
#include "fiscal/mdfe/janelas/Form_ConsultaMDFe.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "fiscal/mdfe/envio/MDFeUtils.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::mdfe {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// A null field and text that is not a number both give 0, which the form treats as no municipality
// chosen.
int Codigo(const qv::data::Field& f) {
  if (f.IsNull()) return 0;
  return qv::text::Estreito<int>(Variant(f.AsString()).TryInt64().value_or(0), "f");
}

}  // namespace

// Works in two steps: a filtered search finds the record's CODIGO, then `m` itself is read by that
// code. When several records share the key, the first one listed is taken. An empty or "0" code
// counts as not found, and `m` is then left untouched.
bool LeMDFePorChave(TMDFe& m, const std::string& chave) {
  TMDFe busca;
  busca.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(chave));
  const auto lidos = busca.BDToList();
  if (lidos.empty()) return false;
  const std::string codigo = lidos.front()->GetCampo("CODIGO").AsString();
  return !codigo.empty() && codigo != "0" && m.Read(codigo);
}

const char* TForm_ConsultaMDFe::EnderecoDownloadXML() {
  return "https://dfe-portal.svrs.rs.gov.br/SiteSSL/DownloadXMLMDFe";
}

TForm_ConsultaMDFe::TForm_ConsultaMDFe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_ConsultaMDFe"));
  setWindowTitle(QStringLiteral("Consulta MDFe Não Encerrados"));
  setModal(true);
  resize(641, 260);
  qv::core::gui::DefineGrade(cdsDados, {{"CHAVE", qv::core::ftString, 44, "Chave"},
                                        {"CNPJ", qv::core::ftString, 20, "CNPJ", false},
                                        {"PROTOCOLO", qv::core::ftString, 20, "Protocolo"},
                                        {"CODMUNICIPIO", qv::core::ftInteger, 0, "Município"}});
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsMunicipio, "MUNICIPIO");
  auto* v = new QVBoxLayout(this);
  // The order of this list fixes the view columns: CHAVE is 0, PROTOCOLO 1 and CODMUNICIPIO 2. The
  // widths below and the index used in MontaCelulas rely on it, so a column inserted earlier means
  // changing those numbers too.
  grade_ = qv::core::gui::GradeLeitura("grdNaoEncerrados", cdsDados, modelo_, {"CHAVE", "PROTOCOLO", "CODMUNICIPIO"});
  grade_->setColumnWidth(0, 285);
  grade_->setColumnWidth(2, 222);
  v->addWidget(grade_, 1);
  auto* painel = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    // Without this a push button in a QDialog can be triggered by Enter while another widget has
    // the focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
    painel->addWidget(b);
  };
  painel->addStretch();
  botao("btnEncerrar", "Encerrar", [this] { Encerrar(); });
  botao("btnSair", "Sair", [this] { reject(); });
  botao("btnConsultarXML", "Consultar XML", [this] { ConsultarXML(); });
  v->addLayout(painel);
}

TForm_ConsultaMDFe::~TForm_ConsultaMDFe() {
  // Called while model and data set are both alive. The members go next, modelo_ before cdsDados,
  // and the grid, being a child widget, is deleted only after them by the base destructor.
  if (modelo_) modelo_->Desliga();
}

void TForm_ConsultaMDFe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // cdsDados is public, so rows may have been added without Acrescenta; this gives them their
  // cells before the user sees the grid.
  MontaCelulas();
  grade_->setFocus();
}

// The new row becomes the current one. Pass 0 as `municipio` when none is known, which paints its
// cell red.
void TForm_ConsultaMDFe::Acrescenta(const std::string& chave, const std::string& protocolo, int municipio) {
  cdsDados.Append();
  cdsDados.FieldByName("CHAVE").SetValue(Variant(chave));
  cdsDados.FieldByName("PROTOCOLO").SetValue(Variant(protocolo));
  cdsDados.FieldByName("CODMUNICIPIO").SetValue(Variant(municipio));
  cdsDados.Post();
  MontaCelulas();
}

std::string TForm_ConsultaMDFe::NomeMunicipio(int codigo) const {
  // Locate moves the cache's current record, hence the cast in a const method: do not count on the
  // position of cdsMunicipio after asking for a name.
  auto& cache = const_cast<qv::data::DataSet&>(cdsMunicipio);
  if (codigo <= 0 || !cache.Active()) return {};
  if (!cache.Locate("CODIGO", {Variant(codigo)})) return {};
  return cache.FieldByName("NOME").AsString();
}

// The municipality cell: its name with the look-up button, red while none is chosen so those rows
// stand out, light green once one is.
void TForm_ConsultaMDFe::MontaCelulas() {
  if (!cdsDados.Active()) return;
  // The walk below moves the current record, which is the row the user is working on; its number
  // is kept here and restored at the end.
  const int atual = cdsDados.RecNo();
  int linha = 0;
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next(), ++linha) {
    const int codigo = Codigo(cdsDados.FieldByName("CODMUNICIPIO"));
    auto* celula = new QWidget;
    // The row number makes the name unique, and the style sheet selects by that name, so the
    // colour stays on the cell and does not spread to the label and button inside it.
    celula->setObjectName(QStringLiteral("celulaMunicipio%1").arg(linha));
    celula->setAttribute(Qt::WA_StyledBackground, true);
    celula->setStyleSheet(codigo <= 0 ? QStringLiteral("#%1 { background-color: rgb(255, 0, 0); }").arg(celula->objectName())
                                      : QStringLiteral("#%1 { background-color: rgb(211, 240, 224); }").arg(celula->objectName()));
    auto* h = new QHBoxLayout(celula);
    h->setContentsMargins(2, 0, 0, 0);
    auto* nome = new QLabel(QString::fromStdString(NomeMunicipio(codigo)));
    nome->setObjectName(QStringLiteral("lblMunicipio"));
    h->addWidget(nome, 1);
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("btnMunicipio"));
    b->setText(QStringLiteral("..."));
    // Record numbers start at 1 and view rows at 0, so the button in view row 0 selects record 1.
    // The number is captured by value because `linha` is gone when the click comes.
    const int recno = linha + 1;
    connect(b, &QToolButton::clicked, this, [this, recno] {
      qv::ui::guarded([this, recno] {
        cdsDados.SetRecNo(recno);
        EscolheMunicipio();
      });
    });
    h->addWidget(b);
    // The view owns its index widgets and deletes the one being replaced, so repeated rebuilding
    // does not pile up cells.
    grade_->setIndexWidget(modelo_->index(linha, 2), celula);
  }
  if (atual > 0) cdsDados.SetRecNo(atual);
}

void TForm_ConsultaMDFe::EscolheMunicipio() {
  if (!cdsDados.Active() || cdsDados.IsEmpty()) return;
  // Cancelling the look-up leaves the row without a municipality.
  DefineMunicipio(0);
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(
      qv::core::TRegistroClasses::CriaOuGenerica("TMunicipio"), &cdsMunicipio);
  // A chosen record whose CODIGO is not a number gives 0, and the row stays without a
  // municipality.
  if (escolhido) DefineMunicipio(qv::text::Estreito<int>(escolhido->GetCampo("CODIGO").TryInt64().value_or(0), "CODIGO"));
}

// Edits whichever row is current, so there must be one; EscolheMunicipio checks that before
// calling.
void TForm_ConsultaMDFe::DefineMunicipio(int codigo) {
  cdsDados.Edit();
  cdsDados.FieldByName("CODMUNICIPIO").SetValue(Variant(codigo));
  cdsDados.Post();
  MontaCelulas();
}

void TForm_ConsultaMDFe::Encerrar() {
  if (!cdsDados.Active() || cdsDados.IsEmpty()) return;
  const int municipio = Codigo(cdsDados.FieldByName("CODMUNICIPIO"));
  if (municipio < 1) {
    API::Mensagem("Favor inserir o Município de encerramento!", TmAviso);
    return;
  }
  // The window closes whatever the closing gave; a failure still reaches the user.
  struct Fecha {
    // Its destructor also runs when a later step throws. The missing municipality returns before
    // this point, so in that case the window stays open.
    QDialog* d;
    ~Fecha() { d->accept(); }
  } fecha{this};
  const std::string chave = cdsDados.FieldByName("CHAVE").AsString();
  TMDFe m;
  const bool guardado = LeMDFePorChave(m, chave);
  if (!guardado) {
    // Not kept here: closed at the authority only, with its own municipality.
    m.SetCampo("NUMERO", Variant(1));
    m.SetCampo("CHAVEACESSO", Variant(chave));
    m.SetCampo("PROTOCOLO", cdsDados.FieldByName("PROTOCOLO").Value());
    m.SetCampo("CODMUNFIM", Variant(municipio));
  }
  TMDFeUtils(false).Finaliza(m, guardado);
}

void TForm_ConsultaMDFe::ConsultarXML() {
  if (!cdsDados.Active() || cdsDados.IsEmpty()) return;
  const QString chave = QString::fromStdString(std::string(qv::text::Apara(cdsDados.FieldByName("CHAVE").AsString())));
  if (chave.isEmpty()) return;
  // The address opened carries no key, so the key is put on the clipboard first, ready to be
  // pasted into the page.
  QApplication::clipboard()->setText(chave);
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(EnderecoDownloadXML())));
}

}  // namespace qv::mdfe
