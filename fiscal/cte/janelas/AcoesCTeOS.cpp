// The actions of the CT-e OS window on the document selected in its list: each one that talks to
// the authority, prints or mails creates its own CT-e OS driver, which shows its results and
// errors; the window adds its status checks, the list refreshed on the same document and the
// several-document mail mode.
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"

#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <filesystem>
#include <functional>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "fiscal/cte/envio/CteOSUtils.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {
// The list searched again on the document also when the action failed halfway.
struct RefazNaSaidaOS {
  std::int64_t codigo;
  std::function<void(std::int64_t)> refaz;
  ~RefazNaSaidaOS() {
    qv::ui::guarded([this] { refaz(codigo); });
  }
};
// The driver's wait screen closed when it returns, whatever the outcome.
struct FechaEspera {
  ~FechaEspera() { API::TelaEspera(false); }
};
}  // namespace

void TForm_Cadastro_CTeOS::MontaAcoes() {
  barraAcoes_ = editores::BarraAcoes(this, "Ferramentas", "dxBarFerramentas");
  barraEmail_ = editores::BarraAcoes(this, "Email", "dxBarEmail");
  if (!barraAcoes_ || !barraEmail_) return;
  const auto liga = [this](QToolButton* botao, std::function<void()> f) {
    connect(botao, &QToolButton::clicked, this, [f] { qv::ui::guarded(f); });
  };
  auto* envio = barraAcoes_->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  liga(envio, [this] { EnviarCTeOS(); });
  auto* opcoes = barraAcoes_->addButton(QStringLiteral("btnOpcoesCTeOS"), QStringLiteral("Opções CT-e OS"));
  opcoes->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(opcoes);
  menu->setObjectName(QStringLiteral("mnuOpcoesCTeOS"));
  const auto item = [&](const char* nome, const char* texto, std::function<void()> f) {
    editores::ItemMenu(menu, this, nome, texto, std::move(f));
  };
  // The entries the menu never shows (annulment, substitution, complement, voiding, XML import)
  // are left out: this window gives them no way in.
  menu->addSection(QStringLiteral("Operações"));
  item("actGerarValidar", "Gerar e Validar (Sem envio)", [this] { GerarValidar(); });
  item("actImprimir", "Imprimir", [this] { Imprimir(); });
  item("actSalvarPDF", "Salvar PDF", [this] { SalvarPDF(); });
  item("actEnviarEmail", "Enviar Email", [this] { EnviarEmailCTeOS(); });
  item("actEnviarEmailVarios", "Enviar Email (Vários XMLs)", [this] { ModoEnvioEmail(true); });
  menu->addSection(QStringLiteral("Cancelamento"));
  item("actCancelar", "Cancelar", [this] { CancelarCTeOS(); });
  menu->addSection(QStringLiteral("Carta de Correção"));
  item("actCartaCorrecao", "Carta de Correção ", [this] { AbreCartaCorrecao(); });
  menu->addSection(QStringLiteral("Serviços"));
  item("actStatusServico", "Verificar Status do Serviço", [this] { VerificarStatusServico(); });
  item("actStatusCTeOS", "Verificar Status do CT-e", [this] { VerificarStatusCTeOS(); });
  opcoes->setMenu(menu);
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_CTeOS", "Opções Fiscais", false)) {
    envio->setEnabled(false);
    opcoes->setEnabled(false);
  }

  const std::pair<const char*, const char*> kEmail[] = {{"btnEmailEnviar", "Enviar Email"},
                                                        {"btnEmailCancelar", "Cancelar"},
                                                        {"btnMarcarTodos", "Marcar Todos"},
                                                        {"btnDesmarcarTodos", "Desmarcar Todos"}};
  const std::function<void()> kAcoesEmail[] = {[this] {
                                                 if (EnviarEmailVariosXml()) ModoEnvioEmail(false);
                                               },
                                               [this] { ModoEnvioEmail(false); }, [this] { MarcaTodos(true); },
                                               [this] { MarcaTodos(false); }};
  for (int i = 0; i < 4; ++i)
    liga(barraEmail_->addButton(QString::fromLatin1(kEmail[i].first), QString::fromUtf8(kEmail[i].second)),
         kAcoesEmail[i]);
  barraEmail_->hide();

  // In the mail mode a row is marked, not opened.
  Grid()->installEventFilter(this);
  Grid()->viewport()->installEventFilter(this);
}

void TForm_Cadastro_CTeOS::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  // A change of tab ends the several-document mail.
  if (modoEmail_) ModoEnvioEmail(false);
  auto* atual = PageControl()->currentWidget();
  if (barraAcoes_) barraAcoes_->setVisible(atual == AbaPesquisa());
  if (barraEmail_) barraEmail_->hide();
  if (atual != AbaDados()) FSubstituicao = false;
}

bool TForm_Cadastro_CTeOS::eventFilter(QObject* alvo, QEvent* e) {
  if (modoEmail_ && editores::MarcaEmVezDeAbrir(alvo, e, Grid(), [this] { MarcaDesmarca(); })) return true;
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

std::int64_t TForm_Cadastro_CTeOS::CodigoLinha() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return 0;
  return IntDe(cdsPesquisa, "CODIGO");
}
std::string TForm_Cadastro_CTeOS::StatusLinha() const {
  return CodigoLinha() ? qv::text::Maiusculas(TxtDe(cdsPesquisa, "STATUS")) : std::string();
}

std::unique_ptr<TCTeOS> TForm_Cadastro_CTeOS::LeCTeOS() const {
  auto os = std::make_unique<TCTeOS>();
  if (!CodigoLinha() || !os->Read(std::to_string(CodigoLinha()))) throw qv::core::AppError("Registro não localizado");
  return os;
}

void TForm_Cadastro_CTeOS::PesquisaEPosiciona(std::int64_t codigo) {
  Pesquisar();
  if (codigo > 0 && !cdsPesquisa.IsEmpty()) cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

void TForm_Cadastro_CTeOS::EnviarCTeOS() {
  if (!CodigoLinha() || !ValidaStatus()) return;
  const auto codigo = CodigoLinha();
  {
    FechaEspera fecha;
    auto os = LeCTeOS();
    TCteOSUtils().Envia(*os, "A");
  }
  PesquisaEPosiciona(codigo);
}

void TForm_Cadastro_CTeOS::GerarValidar() {
  if (!CodigoLinha() || !ValidaStatus()) return;
  auto os = LeCTeOS();
  TCteOSUtils().Gerar(*os, "G", true);
}

void TForm_Cadastro_CTeOS::Imprimir() {
  const std::string s = CodigoLinha() ? TxtDe(cdsPesquisa, "STATUS") : "";
  if (!CodigoLinha() || s == "G" || s == "N") return;
  const auto codigo = CodigoLinha();
  // A cancelled document's paper is its cancellation event.
  if (StatusLinha() == "C") TCteOSUtils().ImprimeEvento(codigo);
  else TCteOSUtils().Imprime(codigo);
}

std::string TForm_Cadastro_CTeOS::SalvarPDF() {
  const std::string s = CodigoLinha() ? TxtDe(cdsPesquisa, "STATUS") : "";
  if (!CodigoLinha() || s == "G" || s == "N") return {};
  const auto codigo = CodigoLinha();
  TCteOSUtils driver;
  const std::string pasta = driver.PastaPDF();
  std::filesystem::create_directories(pasta);
  const auto arquivo =
      StatusLinha() == "C" ? driver.ExportarPDFEvento(codigo, pasta) : driver.ExportarPDF(codigo, pasta);
  if (arquivo.empty()) API::Mensagem("XML CT-e OS não localizado", TmAdvertencia);
  return arquivo;
}

void TForm_Cadastro_CTeOS::EnviarEmailCTeOS() {
  if (TxtDe(cdsPesquisa, "STATUS") != "A" || !CodigoLinha()) return;
  FechaEspera fecha;
  auto os = LeCTeOS();
  TCteOSUtils().EnviaEmail(*os);
}

void TForm_Cadastro_CTeOS::ModoEnvioEmail(bool ativo) {
  modoEmail_ = ativo;
  if (barraEmail_) barraEmail_->setVisible(ativo);
  if (barraAcoes_) barraAcoes_->setVisible(!ativo);
  if (auto* b = Barra(1)) b->setVisible(!ativo);
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) {
    std::vector<std::string> colunas = {"NUMERO", "SERIE", "NOMETOMADOR", "DATAHORAEMISAO", "VALORFRETE",
                                        "TIPOCTE_STR", "STATUS_STR"};
    if (ativo) colunas.insert(colunas.begin(), "MARCADO");
    m->SetColunas(colunas);
  }
}

bool TForm_Cadastro_CTeOS::EnviarEmailVariosXml() {
  FechaEspera fecha;
  return TCteOSUtils().EnviaEmailVariosXml(cdsPesquisa);
}

namespace {
// Writes the mark a row accepts; false when the row refuses it.
bool Marca(qv::data::DataSet& lista, const std::string& marca) {
  if (!AceitaMarcaCTeOS(TxtDe(lista, "STATUS"), marca)) return false;
  lista.Edit();
  lista.FieldByName("MARCADO").SetValue(Variant(marca));
  lista.Post();
  return true;
}
}  // namespace

void TForm_Cadastro_CTeOS::MarcaTodos(bool marcar) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const int atual = cdsPesquisa.RecNo();
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) Marca(cdsPesquisa, marcar ? "S" : "N");
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
  cdsPesquisa.EnableControls();
}

void TForm_Cadastro_CTeOS::MarcaDesmarca() {
  if (!CodigoLinha()) return;
  const std::string marca = TxtDe(cdsPesquisa, "MARCADO") != "N" ? "N" : "S";
  if (!Marca(cdsPesquisa, marca)) return;
  const int atual = cdsPesquisa.RecNo();
  if (atual < cdsPesquisa.RecordCount()) {
    cdsPesquisa.SetRecNo(atual + 1);
    Grid()->selectRow(atual);
  }
}

void TForm_Cadastro_CTeOS::CancelarCTeOS() {
  const auto recusa = RecusaCTeOS(OperacaoCTeOS::Cancelamento, StatusLinha(), 0);
  if (!recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  if (!CodigoLinha()) return;
  const RefazNaSaidaOS refaz{CodigoLinha(), [this](std::int64_t c) { PesquisaEPosiciona(c); }};
  auto os = LeCTeOS();
  TCteOSUtils().Cancelar(*os);
}

bool TForm_Cadastro_CTeOS::ValidaCartaCorrecao() {
  const auto recusa =
      RecusaCTeOS(OperacaoCTeOS::CartaCorrecao, StatusLinha(), CodigoLinha() ? qv::text::Estreito<int>(IntDe(cdsPesquisa, "TIPOCTE"), "TIPOCTE") : 0);
  if (recusa.empty()) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

void TForm_Cadastro_CTeOS::AbreCartaCorrecao() {
  if (!ValidaCartaCorrecao()) return;
  editores::AbreModal(this, "TForm_Cadastro_Cc_CteOs", "codCteOs", CodigoLinha());
}

void TForm_Cadastro_CTeOS::VerificarStatusServico() { TCteOSUtils().VerificaStatusServico(true); }

void TForm_Cadastro_CTeOS::VerificarStatusCTeOS() {
  if (!CodigoLinha()) return;
  const auto codigo = CodigoLinha();
  auto os = LeCTeOS();
  TCteOSUtils().VerificaStatus(*os);
  PesquisaEPosiciona(codigo);
}

}  // namespace qv::cte
