/*
 * Builds the window that registers the accounts of an accounting plan, as a specialisation of the
 * inherited ribbon register. The constructor sets up the list grid, fills three small lookup
 * tables and ties each editor to a field of cdsDados, so what is typed travels through that
 * dataset. Inserting, editing and saving extend the inherited steps with default values, initial
 * focus and a check for repeated codes. Two extra ribbon buttons open a model spreadsheet and
 * import accounts from an Excel file, after which the list is searched again.
 */
#include "taxfiles/janelas/Form_Cadastro_PlanoContaContabil.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "taxfiles/accounting/PlanoContaContabilService.h"

namespace qv::arquivosfiscais {

using qv::core::Variant;

namespace plano_janela_detail {

// Begins with a slash because EnderecoModelo strips the trailing ones from the base before joining
// the two.
constexpr const char* kModelo = "/Quorvane/Templates/Exemplo+Importacao+Plano+Contas+Contabil.xlsx";
constexpr const char* kArmazenamentoPadrao = "https://arquivos.quorvane.com.br";

// Fills an in-memory code and description table for a combo. The fields must be defined before
// CreateDataSet, and codes are limited to 2 characters. For the operation types it yields three
// rows, C, D and X; choosing "Débito" puts D in the bound field.
void Lista(qv::data::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> itens) {
  ds.AddFieldDef("CODIGO", qv::core::ftString, 2);
  ds.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  ds.CreateDataSet();
  for (const auto& [codigo, descricao] : itens) {
    ds.Append();
    ds.FieldByName("CODIGO").SetAsString(codigo);
    ds.FieldByName("DESCRICAO").SetAsString(descricao);
    ds.Post();
  }
  // Appending leaves the cursor on the last row, so it is taken back to the first.
  ds.First();
}

}  // namespace plano_janela_detail

using namespace plano_janela_detail;

TForm_Cadastro_PlanoContaContabil::TForm_Cadastro_PlanoContaContabil(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  // ImportarArquivo passes this name to the permission check, so renaming the window also changes
  // the permission it asks for.
  setObjectName(QStringLiteral("Form_Cadastro_PlanoContaContabil"));
  setWindowTitle(QString::fromUtf8("Cadastro Plano Contas Contábil"));
  // Qt deletes the window once it closes, so it has to be created with new and no pointer to it
  // may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPlanoContaContabil";
  // The server keeps a code once per company and refuses to delete an account others point at.
  qv::core::TDAOConexao::RegistraTraducaoErro("plano_contas_contabil_codigo_key",
                                              "Código já utilizado, selecione outro código!");
  qv::core::TDAOConexao::RegistraTraducaoErro("plano_contas_contabil_em_uso",
                                              "Registro já utilizado, não é possível excluir esse registro");

  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOPLANO", qv::core::ftString, 60, "Plano"},
                                           {"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                           {"NIVEL", qv::core::ftInteger, 0, "Nível"},
                                           {"DATAINCLUSAO", qv::core::ftDate, 0, "Data Inclusão"}});
  // Codes are text, which keeps the leading zero, and they jump from 05 to 09.
  Lista(cdsNatureza_, {{"01", "01 - Contas de ativo"},
                       {"02", "02 - Contas de passivo"},
                       {"03", "03 - Patrimônio líquido"},
                       {"04", "04 - Contas de resultado"},
                       {"05", "05 - Contas de compensação"},
                       {"09", "09 - Outras"}});
  Lista(cdsTipo_, {{"C", "Crédito"}, {"D", "Débito"}, {"X", "Outros"}});
  Lista(cdsIndTipo_, {{"S", "Sintético"}, {"A", "Analítico"}});

  using namespace qv::core::gui;
  auto* form = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<DbEdit>("edtCodigoPlano", cdsDados, "CODIGOPLANO");
  codigo->setMaxLength(60);
  Maiusculas(codigo);
  auto* nivel = EditorLigado<DbNumberEdit>("edtNivel", cdsDados, "NIVEL");
  nivel->setAlignment(Qt::AlignRight);
  auto* descricao = EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  descricao->setMaxLength(60);
  Maiusculas(descricao);
  auto* inclusao = EditorLigado<DbDateEdit>("edtDataInclusao", cdsDados, "DATAINCLUSAO");
  // The combo receives the address of the lookup table, which is why the three tables are members
  // and not locals of this constructor.
  auto lista = [&](const char* nome, const char* campo, qv::data::DataSet& valores) {
    auto* c = EditorLigado<DbLookupCombo>(nome, cdsDados, campo);
    c->SetLookup(&valores, "CODIGO", "DESCRICAO");
    return c;
  };
  auto* indTipo = lista("lcbIndTipo", "IND_TIPO", cdsIndTipo_);
  auto* tipo = lista("lcbTipo", "TIPO", cdsTipo_);
  auto* natureza = lista("lcbNatureza", "NATUREZAOPERACAO", cdsNatureza_);
  auto* contador = EditorLigado<DbNumberEdit>("edtCodigoContador", cdsDados, "CODIGOCONTADOR");
  // An "i" in a circle: the desktop's information icon is not in every theme.
  auto* info = new QLabel(QStringLiteral("i"));
  info->setObjectName(QStringLiteral("lblInfoContador"));
  info->setAlignment(Qt::AlignCenter);
  info->setFixedSize(18, 18);
  // A radius of 9 on the 18 by 18 label turns its border into a full circle.
  info->setStyleSheet(QStringLiteral("QLabel { color: #1f5fa8; border: 1px solid #1f5fa8; border-radius: 9px; "
                                     "font-weight: bold; }"));
  info->setToolTip(QStringLiteral("Código do plano de contas no sistema do contador\r\nUsado somente para integração "
                                  "de contas com sistemas de contabilidade(Ex. Alterdata)"));
  auto* linhaContador = new QHBoxLayout;
  linhaContador->addWidget(contador, 1);
  linhaContador->addWidget(info);
  auto* funcao = EditorLigado<DbMemo>("mmFuncao", cdsDados, "FUNCAO");
  // Adding the rows also gives the editors their parent, the data page, which then owns and
  // deletes them.
  form->addRow(QStringLiteral("Código"), codigo);
  form->addRow(QString::fromUtf8("Nível"), nivel);
  form->addRow(QStringLiteral("Descrição"), descricao);
  form->addRow(QStringLiteral("Data Inclusão"), inclusao);
  form->addRow(QStringLiteral("Tipo de Conta"), indTipo);
  form->addRow(QStringLiteral("Tipo Operação"), tipo);
  form->addRow(QStringLiteral("Natureza Operação"), natureza);
  form->addRow(QStringLiteral("Plano contas Contador (chamada)"), linhaContador);
  form->addRow(QStringLiteral("Função"), funcao);

  auto* modelo = Barra(1)->addButton(QStringLiteral("btnBaixarModelo"), QStringLiteral("Baixar Modelo"));
  auto* importar = Barra(1)->addButton(QStringLiteral("btnImportarArquivo"), QStringLiteral("Importar Arquivo"));
  // An exception must not leave a Qt slot, so both buttons run their action inside guarded.
  connect(modelo, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BaixarModelo(); }); });
  connect(importar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImportarArquivo(); }); });
}

// The editors are detached here because, as child widgets, they are only destroyed by the QWidget
// base, after the member datasets they point to are gone.
TForm_Cadastro_PlanoContaContabil::~TForm_Cadastro_PlanoContaContabil() { qv::core::gui::DesligaEditores(this); }

// The defaults go in after the inherited step, so they prevail over values it may set: parent
// account 1, deletion allowed, today's date and analytic type.
void TForm_Cadastro_PlanoContaContabil::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cdsDados.FieldByName("PLANOCONTAPAI").SetValue(Variant(std::int64_t{1}));
  cdsDados.FieldByName("PERMITEEXCLUIR").SetValue(Variant("S"));
  cdsDados.FieldByName("DATAINCLUSAO").SetValue(Variant(qv::data::Date::Hoje()));
  cdsDados.FieldByName("IND_TIPO").SetValue(Variant("A"));
}

// The editor is found by the name given in the constructor; if that name changes, the focus is
// silently no longer moved. The result is the inherited one, untouched.
bool TForm_Cadastro_PlanoContaContabil::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  if (Incluindo)
    if (auto* codigo = findChild<QWidget*>(QStringLiteral("edtCodigoPlano"))) codigo->setFocus();
  return r;
}

void TForm_Cadastro_PlanoContaContabil::Incluir() {
  // The listed codes answer at once; the server's index still refuses one another workstation
  // saved meanwhile, and an edit to a code in use.
  const std::string codigo = cdsDados.FieldByName("CODIGOPLANO").AsString();
  // The comparison is of exact text: "1.1" and "1.01" are different codes. The scan moves the
  // list's cursor, which stays on the matching row when one is found.
  for (cdsPesquisa.First(); cdsPesquisa.Active() && !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("CODIGOPLANO").AsString() == codigo) {
      // The wait screen is closed first so that it does not stay up while the message awaits an
      // answer.
      qv::core::gui::API::TelaEspera(false);
      qv::core::gui::API::Mensagem("Código já utilizado, selecione outro código!", qv::core::TmAdvertencia);
      // Leaving by exception keeps the inherited Incluir from running; a plain return would look
      // to the caller like a completed save.
      throw qv::core::SilentAbort();
    }
  TForm_heranca_cadastro_Ribbon::Incluir();
}

QString TForm_Cadastro_PlanoContaContabil::EnderecoModelo() {
  std::string base = qv::core::API::LeArquivoConfiguracao("Modelos", "ARMAZENAMENTO");
  // The default storage is used when the configuration gives no value.
  if (base.empty()) base = kArmazenamentoPadrao;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return QString::fromStdString(base + kModelo);
}

void TForm_Cadastro_PlanoContaContabil::BaixarModelo() {
  const QString endereco = EnderecoModelo();
  // AbreEndereco, when set, takes the address in place of the desktop's browser. Strict mode does
  // not repair the address, so it must already be validly encoded.
  if (AbreEndereco)
    AbreEndereco(endereco);
  else
    QDesktopServices::openUrl(QUrl(endereco, QUrl::StrictMode));
}

void TForm_Cadastro_PlanoContaContabil::ImportarArquivo() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  const QString arquivo =
      EscolheArquivo ? EscolheArquivo()
                     : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"), QString(),
                                                    QStringLiteral("Excel (*.xls *.xlsx *.xlsm)"));
  // A cancelled dialog gives an empty name; leaving here, before the guard below exists, skips the
  // reload.
  if (arquivo.isEmpty()) return;
  // The destructor reloads the list on success and on failure alike, so accounts saved before an
  // error still show. It swallows exceptions because one escaping while another unwinds would end
  // the program. Being declared before espera, it runs after the wait notice is destroyed.
  struct Recarrega {
    TForm_Cadastro_PlanoContaContabil& j;
    ~Recarrega() {
      try {
        j.Pesquisar();
      } catch (...) {
      }
    }
  } recarrega{*this};
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  Incluindo = true;
  // The accounts are obtained in full before the save call, so an exception here means
  // GravaPlanosContabeis is never reached.
  const auto planos = TPlanoContaContabilService::ImportarExcel(arquivo.toStdString(), PerguntaImportacao);
  GravaPlanosContabeis(planos, [](const std::string& t) { qv::ui::service().showWait(QString::fromStdString(t), false); });
}

}  // namespace qv::arquivosfiscais
