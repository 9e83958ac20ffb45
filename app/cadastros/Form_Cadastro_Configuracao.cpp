/*
 * Edits a company's settings, section by section, in a tabbed window whose editors are built from
 * tables. A section has a one-row DataSet in secoes_; the constructor creates these records and
 * the choice lists first, then binds editors to them and attaches an observer to each record.
 * Editar loads a company's stored values into the records and leaves them in edit state, and Salva
 * checks them, has the sections turned into JSON and stores them through configuracao_, which
 * exists only between the two. Changes reach the observers, which refresh what is visible or
 * enabled; carregando_ silences them while code rather than the user writes. Widgets are found
 * again by object names of the form cfg_SECTION_key and form rows by "SECTION.key", so table keys,
 * record fields and names must agree.
 */
#include "app/cadastros/Form_Cadastro_Configuracao.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <variant>

#include "app/configuracao/PapeisCadastro.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/data/Mapeamento.h"
#include "core/gui/Pesquisa.h"
#include "reports/Consulta.h"
#include "app/login/ControleLogin.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/AvisoCadastro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/PesquisaTipada.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Configuracao.h"
#include "platform/text/Texto.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "app/cadastros/CarregaCombosTovanel.h"
#include "app/cadastros/ImagemEmpresa.h"
#include "app/cadastros/Form_SelecionaCertificado.h"
#include "app/cadastros/Logado.h"
#include "platform/text/Inteiro.h"

namespace qv::app {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSet;

namespace configuracao_detail {

// The record of a section: one field per key, typed as the key is.
void CriaRegistro(DataSet& ds, const DefinicaoSecao& def) {
  using enum qv::data::TFieldType;
  // All definitions must be added before CreateDataSet, which makes the fields; that is why the
  // tagging of packed texts needs a second pass over the same keys.
  for (const auto& c : def.campos) {
    switch (c.tipo) {
      case TipoCampoSecao::Int: ds.AddFieldDef(c.chave, ftLargeint); break;
      case TipoCampoSecao::Real: ds.AddFieldDef(c.chave, ftFloat); break;
      case TipoCampoSecao::Bool: ds.AddFieldDef(c.chave, ftBoolean); break;
      case TipoCampoSecao::Zip: ds.AddFieldDef(c.chave, ftMemo); break;
      default: ds.AddFieldDef(c.chave, ftMemo); break;
    }
  }
  ds.CreateDataSet();
  // The writer packs the fields tagged 1.
  for (const auto& c : def.campos)
    if (c.tipo == TipoCampoSecao::Zip) ds.FieldByName(c.chave).Tag = 1;
}

// The documents whose production issue fixes a kind's environment: class, status field and the
// statuses that do not count, and the class of its voided numbers.
struct DocumentoAmbiente {
  // Section name as used in secoes_; it also forms the name of the environment control, for
  // example cfg_NFE_ambiente.
  const char* coluna;
  const char* classe;
  // Mapped property name, not a database column; EmProducao translates it through the mapping and
  // drops the condition when the class does not map it.
  const char* status;
  // Goes into the SQL text as it stands after NOT IN, so it carries its own parentheses and
  // quotes, as in "('G', 'N')" or "(0)".
  const char* ignorados;
  // nullptr for a kind without a class of voided numbers; VerificaDocumentoProducao then looks at
  // the documents alone.
  const char* inutilizadas;
};

// A section missing from this table has no production check: VerificaDocumentoProducao lets its
// environment stand.
const std::vector<DocumentoAmbiente>& DocumentosAmbiente() {
  static const std::vector<DocumentoAmbiente> d{
      {"NFE", "TNFe", "STATUS", "('G')", "TNFeInutilizada"},
      {"NFSE", "TNFSe", "SITUACAO", "(0)", "TNFSeInutilizada"},
      {"CTE", "TCte", "STATUS", "('G', 'N')", "TCteInutilizado"},
      {"CTEOS", "TCTeOS", "STATUS", "('G')", "TCTeOSInutilizado"},
      {"MDFE", "TMDFe", "STATUS", "('G', 'N')", nullptr},
  };
  return d;
}

// Whether the logged company has a row of `classe` in production (with a status that counts). Only the
// mapping is read, for the table and its columns: a record of the class would be the fiscal room's, a floor
// above this window's.
bool EmProducao(const char* classe, const char* status, const char* ignorados) {
  // The query is put together from mapped names. With a status and a company column it reads
  // "SELECT t.id FROM t WHERE t.env = 1 AND t.company = 7 AND t.status NOT IN ('G') LIMIT 1",
  // where t and the columns stand for what the mapping gives and 7 for the logged company.
  std::string tabela;
  std::map<std::string, std::string> colunas;  // property -> table.column
  for (const auto& c : qv::core::Mapeamento().GetCamposClasse(classe)) {
    // The mapping may hand over entries of other classes as well; those are passed by, and the
    // first entry of a property wins over later ones.
    if (c.NomeClasse() != classe || colunas.count(c.NomeCampo())) continue;
    // The table that holds CODIGO is the one queried.
    if (c.NomeCampo() == "CODIGO") tabela = c.Tabela();
    colunas.emplace(c.NomeCampo(), c.Tabela() + "." + c.NomeBancoDados());
  }
  // Without a key or an environment column there is nothing to ask, and the class counts as having
  // no production row.
  if (tabela.empty() || !colunas.count("AMBIENTE")) return false;
  std::string sql = "SELECT " + colunas["CODIGO"] + " FROM " + tabela + " WHERE " + colunas["AMBIENTE"] + " = 1";
  if (colunas.count("CODEMPRESA")) sql += " AND " + colunas["CODEMPRESA"] + " = " + std::to_string(logado::Empresa());
  // In SQL a NULL status satisfies neither IN nor NOT IN, so a row without a status does not count
  // as issued. The voided-number classes come with a null status and skip this condition.
  if (status && colunas.count(status)) sql += " AND " + colunas[status] + " NOT IN " + ignorados;
  // One row is enough to decide, hence LIMIT 1; an empty or null result means no such row.
  const Variant v = qv::core::GatewaySQL().ValorImediato(sql + " LIMIT 1", classe);
  return !v.IsEmptyOrNull();
}


// "Envio Simplificado": what runs after a document is sent, stored as ";" and the ticked items.
class EnvioSimplificado : public QWidget, public qv::core::gui::DbControl {
 public:
  // Both boxes share one handler that rebuilds the whole stored text from their two states, so the
  // order of clicks does not affect what is written.
  EnvioSimplificado() {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    imprime_ = new QCheckBox(QStringLiteral("Imprime"));
    email_ = new QCheckBox(QStringLiteral("Envia Email"));
    setToolTip(QStringLiteral("Após envio executar as seguintes tarefas"));
    for (auto* c : {imprime_, email_}) {
      h->addWidget(c);
      QObject::connect(c, &QCheckBox::toggled, this, [this] {
        // setChecked emits toggled too; without this test, showing a record would write back to
        // the field, once per box and with the other box not yet set.
        if (mostrando_) return;
        const std::string texto = TForm_Cadastro_Configuracao::TextoEnvio(imprime_->isChecked(), email_->isChecked());
        // With nothing ticked the field becomes null rather than an empty text or a lone ";".
        Escreve(texto.empty() ? Variant() : Variant(texto));
      });
    }
    h->addStretch(1);
  }
  QWidget* Widget() override { return this; }
  // The boxes take their names from the widget's own, which criaEditor sets after construction;
  // the first moment it is surely known here is when the widget is shown.
  void showEvent(QShowEvent* e) override {
    imprime_->setObjectName(objectName() + QStringLiteral("_0"));
    email_->setObjectName(objectName() + QStringLiteral("_1"));
    QWidget::showEvent(e);
  }

 protected:
  // Reads the format that TextoEnvio writes. The first character, the ";", is cut off and the rest
  // is searched: ";0,1" leaves "0,1" and ticks both, ";1" ticks the e-mail alone. A missing field,
  // an empty text or a single character ticks neither.
  void Mostra(const qv::data::Field* campo) override {
    const std::string t = campo ? campo->AsString() : std::string();
    const std::string_view depois = t.size() > 1 ? std::string_view(t).substr(1) : std::string_view();
    mostrando_ = true;
    imprime_->setChecked(depois.find('0') != std::string_view::npos);
    email_->setChecked(depois.find('1') != std::string_view::npos);
    mostrando_ = false;
  }

 private:
  QCheckBox* imprime_;
  QCheckBox* email_;
  bool mostrando_ = false;
};

// The signature picture: a click starts the choice of a file.
class Clicavel : public QLabel {
 public:
  // The callback must not be empty: it is called without a test, and an empty std::function
  // throws.
  explicit Clicavel(std::function<void()> clique) : clique_(std::move(clique)) { setCursor(Qt::PointingHandCursor); }

 protected:
  // Reacts to the press, not the release, and to whichever mouse button was used.
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    clique_();
  }

 private:
  std::function<void()> clique_;
};

// Copies the rows of `de` that `aceita` into a list of the window: CODIGO from `chave`, DESCRICAO as
// `texto` makes it.
void CopiaLista(DataSet& de, DataSet& para, const char* chave, const std::function<std::string(DataSet&)>& texto,
                const std::function<bool(DataSet&)>& aceita = {}) {
  // A source that is not open or lacks the key field leaves the target as it was. The caller
  // empties the target beforehand; this function only appends.
  if (!de.Active() || !de.FindField(chave)) return;
  de.First();
  while (!de.Eof()) {
    // No predicate means that each row is taken.
    if (!aceita || aceita(de)) {
      para.Append();
      para.FieldByName("CODIGO").SetValue(de.FieldByName(chave).Value());
      para.FieldByName("DESCRICAO").SetAsString(texto(de));
      para.Post();
    }
    de.Next();
  }
  // Leaves the list on its first row instead of on the last one appended.
  para.First();
}

// A field the source does not have reads as empty text, so the list builders can name columns
// without testing for them first.
std::string Campo(DataSet& ds, const char* nome) {
  const auto* f = ds.FindField(nome);
  return f ? f->AsString() : std::string();
}

}  // namespace configuracao_detail

using namespace configuracao_detail;

// A fiscal page's environment chosen: checked once the change is through.
class TForm_Cadastro_Configuracao::Observador : public qv::data::DataSetObserver {
 public:
  // One observer serves one section, and coluna_ tells it which rules apply. The window owns the
  // observers in observadores_, so the reference to it stays valid for as long as they exist.
  Observador(TForm_Cadastro_Configuracao& j, std::string coluna) : j_(j), coluna_(std::move(coluna)) {}
  // Runs for each field change the user makes. The order matters little between the rules, but all
  // of them rest on the first test: writes made while carregando_ is set, and field indexes
  // outside the record, are ignored.
  void RecordChanged(DataSet& ds, int campo) override {
    if (j_.carregando_ || campo < 0 || campo >= ds.FieldCount()) return;
    j_.ExibeCondicionais();
    const std::string& nome = ds.Fields(campo).FieldName();
    // True asks Seguradora to clear the credentials the newly chosen insurer does not use; loading
    // passes false and keeps them.
    if (coluna_ == "MDFE" && nome == "codigoseguradora") j_.Seguradora(true);
    // A CST other than 20 has no base reduction.
    if (coluna_ == "CTE" && nome == "csticms" && !j_.CstCte20() && ds.FieldByName("percredbc").AsFloat() != 0.0)
      ds.FieldByName("percredbc").SetValue(Variant(0.0));
    // The manifest's transport mode and insurance person kind count as a choice of its environment.
    const bool ambiente = nome == "ambiente" || (coluna_ == "MDFE" && (nome == "modal" || nome == "tipopessoarespseguro"));
    // 2 is the value that VerificaDocumentoProducao may turn back to 1, so a choice of another
    // value needs no check.
    if (!ambiente || !ds.FindField("ambiente") || ds.FieldByName("ambiente").AsInteger() != 2) return;
    // A zero timer puts the check off until control is back in the event loop, because it writes
    // to the same field whose change is being reported here. With the window as context object, Qt
    // drops the call if the window is destroyed first.
    QTimer::singleShot(0, &j_, [this] { qv::ui::guarded([&] { j_.VerificaDocumentoProducao(coluna_); }); });
  }

 private:
  TForm_Cadastro_Configuracao& j_;
  std::string coluna_;
};


// The order here is the order of the tabs. An editor finds its page by the legend text, so a
// legend changed here must change in the editor table too. ENTRADANOTA feeds two pages, "Entrada
// de Notas" and "Produto", both working on the same record.
const std::vector<TPaginaConfiguracao>& TForm_Cadastro_Configuracao::Paginas() {
  static const std::vector<TPaginaConfiguracao> p{
      {"Dados", {"CERTIFICADO", "PROXY"}},
      {"Email", {"EMAIL"}},
      {"CT-e", {"CTE"}},
      {"MDF-e", {"MDFE"}},
      {"Entrada de Notas", {"ENTRADANOTA"}},
      {"NF-e", {"NFE"}},
      {"NFSe", {"NFSE"}},
      {"CT-e OS", {"CTEOS"}},
      {"Pedido", {"PEDIDO"}},
      {"Orçamento", {"ORCAMENTO"}},
      {"Controle Viagens", {"CONTROLEVIAGENS"}},
      {"Comissão", {"COMISSAO"}},
      {"Ordem Serviço", {"ORDEMSERVICO"}},
      {"Consignação", {"CONSIGNACAO"}},
      {"Forma Pagamento Mervo PDV", {"FORMAPAGMERVOPDV"}},
      {"Título Receber", {"TITULORECEBER"}},
      {"Títulos Pagar", {"TITULOPAGAR"}},
      {"Carteira Digital", {"PICPAY"}},
      {"Imendes(Auditoria)", {"IMENDES"}},
      {"Tray", {"TRAY"}},
      {"Cheque a Pagar", {"CHEQUEPAGAR"}},
      {"Produto", {"ENTRADANOTA"}},
      {"Tovanel Bank", {"TOVANEL"}},
      {"Romaneio", {"ROMANEIO"}},
  };
  return p;
}

// Ties the key an editor shows to the identifier and description stored with it, plus the type
// letter passed to the account search. The constructor's click handlers keep pointers into this
// vector, so it has to stay a static that is not changed after it is built.
const std::vector<TPlanoContaConfiguracao>& TForm_Cadastro_Configuracao::PlanosConta() {
  static const std::vector<TPlanoContaConfiguracao> m{
      {"PEDIDO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"CONSIGNACAO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"ORDEMSERVICO", "codplanocontarecdinheiro", "codigoplanocontarecdinheiro", "descricaoplanocontarecdinheiro", "E"},
      {"COMISSAO", "codplanocontapagcomissao", "codigoplanocontapagcomissao", "descricaoplanocontapagcomissao", "S"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvcheque", "codigoplanocontamervopdvcheque",
       "descplanocontamervopdvcheque", "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvnotas", "codigoplanocontamervopdvnotas", "descplanocontamervopdvnotas",
       "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvcarteirasdigitais", "codigoplanocontamervopdvcarteirasdigitais",
       "descplanocontamervopdvcarteirasdigitais", "E"},
      {"FORMAPAGMERVOPDV", "codplanocontamervopdvtransferenciabancaria",
       "codigoplanocontamervopdvtransferenciabancaria", "descplanocontamervopdvtransferenciabancaria", "E"},
      {"PICPAY", "planodecontas", "codexternoplanodecontas", "descricaoplanoconta", "E"},
      {"TOVANEL", "PlanoContas", "PlanoContasCodigo", "PlanoContasDescricao", "E"},
      {"TOVANEL", "PlanoContasTaxa", "PlanoContasTaxaCodigo", "PlanoContasTaxaDescricao", "S"},
  };
  return m;
}

// The search window is reached by its registered name and by invokable methods alone, so this file
// needs no header of it. Pesquisar receives the type, the dialog runs modally, and Resultado
// returns id, code and description as three strings.
void TForm_Cadastro_Configuracao::EscolhePlanoConta(const TPlanoContaConfiguracao& membro) {
  DataSet& ds = *secoes_.at(membro.coluna);
  if (!ds.Active() || ds.IsEmpty()) return;
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
  if (!entrada) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  // The unique_ptr frees the dialog on every way out, before its parent would; QObject takes a
  // deleted child off its parent's list, so it is not freed twice.
  std::unique_ptr<QWidget> janela(entrada->fabrica(this));
  auto* dialogo = qobject_cast<QDialog*>(janela.get());
  if (!dialogo) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  // DirectConnection makes the call finish before exec opens the dialog. The method is matched by
  // name and argument type at run time, so a renamed method would not be caught by the compiler.
  QMetaObject::invokeMethod(dialogo, "Pesquisar", Qt::DirectConnection, Q_ARG(std::string, std::string(membro.tipo)));
  dialogo->exec();
  QStringList r;
  QMetaObject::invokeMethod(dialogo, "Resultado", Qt::DirectConnection, Q_RETURN_ARG(QStringList, r));
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  // A result that does not have exactly three parts gives id 0, as does a text that is not a
  // number. An id below 1 clears identifier, code and description together, so closing the search
  // without such a result also removes the account that was set.
  const qlonglong id = r.size() == 3 ? r[0].toLongLong() : 0;
  if (id < 1) {
    for (const char* campo : {membro.identificador, membro.codigo, membro.descricao})
      if (auto* f = ds.FindField(campo)) f->Clear();
    return;
  }
  if (auto* f = ds.FindField(membro.identificador)) f->SetValue(Variant(std::int64_t{id}));
  if (auto* f = ds.FindField(membro.codigo)) f->SetAsString(r[1].toStdString());
  if (auto* f = ds.FindField(membro.descricao)) f->SetAsString(r[2].toStdString());
}

// Starts the folder dialog in the default place for the document kind: for NFE that is DFe/NFe/PDF
// below the installation root. Cancelling keeps the stored path.
void TForm_Cadastro_Configuracao::EscolhePastaPDF(const std::string& coluna) {
  DataSet& ds = *secoes_.at(coluna);
  if (!ds.Active() || ds.IsEmpty()) return;
  static const std::map<std::string, const char*> pastas{
      {"NFE", "NFe"}, {"NFSE", "NFSe"}, {"CTE", "CTe"}, {"CTEOS", "CTeOS"}, {"MDFE", "MDFe"}};
  const auto it = pastas.find(coluna);
  const QString inicial =
      QString::fromStdString((qv::os::InstallRoot::Caminho() / "DFe" / (it == pastas.end() ? "" : it->second) / "PDF").string());
  const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Escolha uma pasta"), inicial);
  if (pasta.isEmpty()) return;
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  // The separator is appended before the conversion, so "C:/Notas" is stored on Windows as
  // "C:\Notas\".
  ds.FieldByName("CaminhoPDF").SetAsString(QDir::toNativeSeparators(pasta + '/').toStdString());
}

// This list drives the creation of the records, their observers, the load, the save and the
// clean-up. A section used by an editor but absent here has no record, and secoes_.at throws while
// the window is being built.
const std::vector<const char*>& TForm_Cadastro_Configuracao::SecoesGravadas() {
  static const std::vector<const char*> s{"CERTIFICADO", "PROXY",           "EMAIL",         "CTE",          "MDFE",
                                          "NFE",         "NFSE",            "CTEOS",         "PEDIDO",       "COMISSAO",
                                          "ORDEMSERVICO", "CONSIGNACAO",    "FORMAPAGMERVOPDV", "CONTROLEVIAGENS",
                                          "TITULORECEBER", "PICPAY",        "ORCAMENTO",     "IMENDES",      "TRAY",
                                          "CHEQUEPAGAR", "ENTRADANOTA",     "TITULOPAGAR",   "TOVANEL",      "ROMANEIO"};
  return s;
}

TForm_Cadastro_Configuracao::TForm_Cadastro_Configuracao(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Configuracao"));
  setWindowTitle(QStringLiteral("Configurações por Módulo"));
  NomeClasse = "TEmpresa";
  SetExibePesquisa(true);
  // The window changes settings of companies that already exist, so inserting and deleting are
  // taken off the ribbon.
  for (const char* nome : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) b->hide();

  // REGIME is a display column: AposPesquisar fills it from TIPOIMPOSTO, which stays in the rows
  // but hidden because the ICMS groups depend on it.
  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsPesquisa.AddFieldDef("RAZAO", qv::core::ftString, 80);
  cdsPesquisa.AddFieldDef("CNPJ", qv::core::ftString, 20);
  cdsPesquisa.AddFieldDef("TELEFONE", qv::core::ftString, 15);
  cdsPesquisa.AddFieldDef("TIPOIMPOSTO", qv::core::ftInteger);
  cdsPesquisa.AddFieldDef("REGIME", qv::core::ftString, 20);
  cdsPesquisa.CreateDataSet();
  cdsPesquisa.FieldByName("TIPOIMPOSTO").Visible = false;
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("RAZAO").DisplayLabel = "Razão Social";
  cdsPesquisa.FieldByName("TELEFONE").DisplayLabel = "Telefone";
  cdsPesquisa.FieldByName("REGIME").DisplayLabel = "Regime";

  {
    cdsContaPix.AddFieldDef("CODIGO", qv::core::ftInteger);
    cdsContaPix.AddFieldDef("DESCRICAO", qv::core::ftString, 120);
    cdsContaPix.AddFieldDef("CHAVE_PIX", qv::core::ftString, 200);
    cdsContaPix.CreateDataSet();
    // The fill routine empties the list before reading, so it can run again without doubling the
    // rows.
    qv::core::ListaDoCadastro(cdsContaPix, PapelConta::kClasse, [](DataSet& contas) {
      contas.EmptyDataSet();
      auto conta = qv::core::TClasseDeCima<PapelConta>::Cria();
      conta->SetFiltro("ATIVO", qv::core::tcIgual, Variant(std::string("S")), {}, true);
      conta->SetFiltro("CHAVE_PIX", qv::core::tcDiferente, Variant(std::string("")), {}, true);
      for (const auto& o : conta->BDToList()) {
        // The filter already asks for a key different from empty; this second test on the object's
        // value keeps a blank key out of the list whatever the query returned. ChavePix relies on
        // the rows having one.
        if (o->GetCampo("CHAVE_PIX").AsString().empty()) continue;
        contas.Append();
        for (const char* campo : {"CODIGO", "DESCRICAO", "CHAVE_PIX"}) contas.FieldByName(campo).SetValue(o->GetCampo(campo));
        contas.Post();
      }
    });
  }

  // An unread configuration is enough here: it is used just for the section definitions, which
  // give the keys and their types.
  TEmpresaConfiguracao padrao;
  for (const char* coluna : SecoesGravadas()) {
    auto ds = std::make_unique<DataSet>();
    CriaRegistro(*ds, padrao.SecaoDaColuna(coluna)->Definicao());
    secoes_[coluna] = std::move(ds);
  }

  // Has to come before the editors, whose combos are given the lists by pointer when they are
  // created.
  CriaListas();

  using namespace qv::core::gui;
  auto* raiz = new QVBoxLayout(PaginaDados());
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("pcConfiguracao"));
  paginas_->setUsesScrollButtons(true);
  raiz->addWidget(paginas_);
  // The naming rule that the rest of the window searches by: section "MDFE" and key "senhaseguro"
  // give cfg_MDFE_senhaseguro. Buttons add "_btn" and hint labels "_info". Changing the pattern
  // would make those findChild calls find nothing, without an error.
  auto nomeDe = [](const char* coluna, const char* chave) {
    return QStringLiteral("cfg_%1_%2").arg(QString::fromLatin1(coluna), QString::fromLatin1(chave));
  };
  auto botao = [](const QString& nome, const QString& texto = QStringLiteral("...")) {
    auto* b = new QToolButton;
    b->setObjectName(nome);
    b->setText(texto);
    return b;
  };
  // Shows a value that a look-up fills in. It takes no focus, so tabbing goes on to the next
  // editor that can be typed in.
  auto somenteLeitura = [&](DataSet& ds, const char* coluna, const char* chave) {
    auto* e = new DbEdit;
    e->SetDataBinding(&ds, chave);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setObjectName(nomeDe(coluna, chave));
    return e;
  };
  // Puts widgets side by side; the number with each is its stretch, 0 for natural width and higher
  // to take up the free space.
  auto linha = [](std::initializer_list<std::pair<QWidget*, int>> partes) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto [parte, estica] : partes) h->addWidget(parte, estica);
    return w;
  };
  // The editor of one entry of the table, with whatever sits on its line.
  auto criaEditor = [&](const TEditorConfiguracao& e) -> QWidget* {
    DataSet& ds = *secoes_.at(e.coluna);
    const QString nome = nomeDe(e.coluna, e.chave);
    const std::string coluna(e.coluna);
    // Keys typed in a mask, its literals stored: the vehicle's plate keeps its dash, the CNPJs their dots.
    static const std::map<std::string, const char*> mascaras{
        {"CTEOS.placa", ">LLL\\-9A99;1;_"},
        {"MDFE.cnpjseguradora", "99\\.999\\.999\\/9999\\-99;1;_"},
        {"MDFE.documentorespseguro", "99\\.999\\.999\\/9999\\-99;1;_"},
    };
    // The mask belongs to the field, not to the widget, and is set before the editor is bound to
    // that field.
    if (const auto m = mascaras.find(coluna + "." + e.chave); m != mascaras.end()) ds.FieldByName(e.chave).EditMask = m->second;
    switch (e.tipo) {
      case TEditorConfig::SN:
      case TEditorConfig::Marca: {
        auto* c = new DbCheckBox(QString::fromUtf8(e.legenda));
        // Marca boxes store the words True and False; SN boxes keep the marks that DbCheckBox has
        // by default.
        if (e.tipo == TEditorConfig::Marca) {
          c->ValorMarcado = "True";
          c->ValorDesmarcado = "False";
        }
        c->SetDataBinding(&ds, e.chave);
        c->setObjectName(nome);
        if (coluna == "MDFE" && std::string_view(e.chave) == "segurointegrado")
          c->setToolTip(QStringLiteral("Seguro Integrado(Porto Seguros)"));
        if (coluna == "ENTRADANOTA" && std::string_view(e.chave) == "manifestaautomaticamente") {
          auto* info = new QLabel(QStringLiteral("(i)"));
          info->setObjectName(nome + QStringLiteral("_info"));
          info->setToolTip(QStringLiteral("Ao salvar uma nota no módulo de entrada de notas via XML \n"
                                          "o sistema ira consultar se a NF-e consta no módulo de MD-e. \n"
                                          "Localizando o documento ele irá automaticamente manifestar a mesma \n"
                                          "colocando-a para confirmação da operação junto ao Sefaz."));
          return linha({{c, 0}, {info, 0}, {new QWidget, 1}});
        }
        return c;
      }
      case TEditorConfig::Numero: {
        auto* n = new DbNumberEdit;
        n->SetDataBinding(&ds, e.chave);
        n->setObjectName(nome);
        n->setMaximumWidth(160);
        if (coluna == "TITULORECEBER" && std::string_view(e.chave) == "valormultaaplicada") {
          // The fine's unit follows "Tipo de Multa" (ExibeCondicionais).
          auto* unidade = new QLabel;
          unidade->setObjectName(QStringLiteral("lblUnidadeMulta"));
          return linha({{n, 0}, {unidade, 1}});
        }
        if (coluna == "TITULORECEBER" && std::string_view(e.chave) == "percentualjuros") {
          auto* unidade = new QLabel(QStringLiteral("%"));
          unidade->setObjectName(QStringLiteral("lblUnidadeJuros"));
          return linha({{n, 0}, {unidade, 1}});
        }
        return n;
      }
      case TEditorConfig::Giro: {
        // Limits and the number shown while the key has no value.
        struct Limites {
          int minimo, maximo, vazio;
        };
        static const std::map<std::string, Limites> limites{
            {"NFE.casasdecimaisvalorunitario", {1, 10, 2}},
            {"NFE.casasdecimaisquantidade", {1, 4, 2}},
            {"TITULOPAGAR.diasvalidar", {0, 999, 0}},
        };
        // at() throws for a spin editor without an entry, so a new key of this kind needs its
        // limits added above. For NFE.casasdecimaisquantidade the range is 1 to 4, and 2 is shown
        // while the key is empty.
        const auto l = limites.at(coluna + "." + e.chave);
        auto* g = new DbSpinEdit;
        g->setRange(l.minimo, l.maximo);
        g->ValorVazio = l.vazio;
        g->SetDataBinding(&ds, e.chave);
        g->setObjectName(nome);
        g->setMaximumWidth(100);
        return g;
      }
      case TEditorConfig::Memo: {
        auto* m = new DbMemo;
        m->SetDataBinding(&ds, e.chave);
        m->setObjectName(nome);
        m->setMinimumHeight(std::string_view(e.chave) == "termocontrato" ? 260 : 70);
        return m;
      }
      case TEditorConfig::Escolha:
      case TEditorConfig::Lista:
      case TEditorConfig::ListaLimpa: {
        auto* c = new DbLookupCombo;
        // Lista gives nullptr for a name it does not know, so the name in the editor table must be
        // a fixed list, a register list or one of the Pix lists.
        c->SetLookup(Lista(e.lista), "CODIGO", "DESCRICAO");
        c->SetDataBinding(&ds, e.chave);
        c->setObjectName(nome);
        // Descriptions can run to 600 characters. Sizing by a minimum of 20 characters, not by the
        // longest item, keeps one long row from stretching the whole page.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        // extra names a second key of the same section, a number edited beside the choice.
        if (e.extra) {
          auto* valor = new DbNumberEdit;
          valor->SetDataBinding(&ds, e.extra);
          valor->setObjectName(nomeDe(e.coluna, e.extra));
          valor->setMaximumWidth(120);
          return linha({{c, 1}, {valor, 0}});
        }
        // CFOP lists, and the CT-e OS page's CST, carry a picture whose hint describes the choice
        // (AtualizaDicas).
        if (std::string_view(e.lista) == "CFOP" || (coluna == "CTEOS" && std::string_view(e.lista) == "CST")) {
          auto* info = new QLabel(QStringLiteral("(i)"));
          info->setObjectName(nome + QStringLiteral("_info"));
          return linha({{c, 1}, {info, 0}});
        }
        if (e.tipo == TEditorConfig::ListaLimpa) {
          auto* limpa = botao(nome + QStringLiteral("_limpa"), QStringLiteral("Limpar"));
          // The record is captured by reference because it lives in secoes_ as long as the window
          // does; the key is copied into the handler.
          connect(limpa, &QToolButton::clicked, this, [&ds, chave = std::string(e.chave)] {
            qv::ui::guarded([&] {
              if (!ds.Active() || ds.IsEmpty()) return;
              if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
              ds.FieldByName(chave).Clear();
            });
          });
          return linha({{c, 1}, {limpa, 0}});
        }
        return c;
      }
      case TEditorConfig::Envio: {
        auto* envio = new EnvioSimplificado;
        envio->SetDataBinding(&ds, e.chave);
        envio->setObjectName(nome);
        return envio;
      }
      case TEditorConfig::Codigo: {
        const TCodigoConfiguracao* membro = nullptr;
        // The entry found is used below without a null test, so each editor of this kind needs a
        // matching section and code in Codigos().
        for (const auto& m : Codigos())
          if (coluna == m.coluna && std::string_view(e.chave) == m.codigo) membro = &m;
        auto* codigo = new DbEdit;
        codigo->SetDataBinding(&ds, e.chave);
        codigo->setObjectName(nome);
        codigo->setMaximumWidth(110);
        if (!membro->identificador) {
          // A plate: typed in its mask (above), looked up on leaving the editor once something
          // beyond the mask's literal was typed.
          auto* escolhe = botao(nome + QStringLiteral("_btn"));
          connect(escolhe, &QToolButton::clicked, this, [this, membro] { qv::ui::guarded([&] { BuscaCodigo(*membro, {}, true); }); });
          qv::core::gui::AoInformarCodigo(codigo, [this, membro, codigo] {
            const QString placa = codigo->text().trimmed();
            // A field holding just the mask's dash counts as untouched: no search is made and
            // nothing is cleared.
            if (QString(placa).remove(QLatin1Char('-')).trimmed().isEmpty()) return;
            BuscaCodigo(*membro, placa.toStdString(), false);
          });
          return linha({{codigo, 0}, {escolhe, 0}, {somenteLeitura(ds, e.coluna, membro->descricao), 1}});
        }
        // Only digits reach a code editor.
        codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
        auto* escolhe = botao(nome + QStringLiteral("_btn"));
        connect(escolhe, &QToolButton::clicked, this, [this, membro] { qv::ui::guarded([&] { BuscaCodigo(*membro, {}, true); }); });
        // Typing goes through the same BuscaCodigo as the button, with the last argument telling
        // them apart: false looks up the typed code, true opens the search.
        qv::core::gui::AoInformarCodigo(codigo, [this, membro, codigo] {
          BuscaCodigo(*membro, codigo->text().trimmed().toStdString(), false);
        });
        return linha({{codigo, 0}, {escolhe, 0}, {somenteLeitura(ds, e.coluna, membro->descricao), 1}});
      }
      case TEditorConfig::Plano: {
        const TPlanoContaConfiguracao* plano = nullptr;
        // As with the codes, the entry is used without a null test; a Plano editor must have its
        // section and code in PlanosConta().
        for (const auto& m : PlanosConta())
          if (coluna == m.coluna && std::string_view(e.chave) == m.codigo) plano = &m;
        auto* escolhe = botao(nome + QStringLiteral("_btn"));
        connect(escolhe, &QToolButton::clicked, this, [this, plano] { qv::ui::guarded([&] { EscolhePlanoConta(*plano); }); });
        // Both account fields are read-only, so the button is the way to set them and code and
        // description cannot drift apart by typing.
        auto* codigo = somenteLeitura(ds, e.coluna, e.chave);
        codigo->setMaximumWidth(110);
        return linha({{escolhe, 0}, {codigo, 0}, {somenteLeitura(ds, e.coluna, plano->descricao), 1}});
      }
      case TEditorConfig::Assinatura: {
        assinatura_ = new Clicavel([this] {
          qv::ui::guarded([&] {
            const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                 QStringLiteral("Arquivos de Imagem (*.png)"));
            // A name typed into the dialog may not exist, hence the second test before the upload
            // starts.
            if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) EnviaAssinatura(arquivo);
          });
        });
        assinatura_->setObjectName(nome);
        assinatura_->setFixedSize(160, 100);
        assinatura_->setFrameShape(QFrame::Box);
        assinatura_->setAlignment(Qt::AlignCenter);
        assinatura_->setToolTip(QStringLiteral("Clique duas vezes para inserir uma imagem"));
        auto* tamanho = new QLabel(QStringLiteral("Tamanho 512 x512 png"));
        auto* info = new QLabel(QStringLiteral("(i)"));
        info->setToolTip(QStringLiteral("Assinatura apenas para contrato de aluguel,\n"
                                        "a imagem da assinatura irá mostrar na impressão do contrato"));
        return linha({{assinatura_, 0}, {tamanho, 0}, {info, 0}, {new QWidget, 1}});
      }
      case TEditorConfig::CentroCustoTovanel: {
        // Two editors share this branch; the key decides whether the search fills the
        // CentroCustoTaxa fields or the plain CentroCusto ones.
        const bool taxa = std::string_view(e.chave) == "CentroCustoTaxaCodigoExterno";
        auto* codigo = new DbEdit;
        codigo->SetDataBinding(&ds, e.chave);
        codigo->setObjectName(nome);
        codigo->setMaximumWidth(110);
        auto* escolhe = botao(nome + QStringLiteral("_btn"));
        connect(escolhe, &QToolButton::clicked, this, [this, taxa] { qv::ui::guarded([&] { BuscaCentroCusto(taxa, Variant(), true); }); });
        qv::core::gui::AoInformarCodigo(codigo, [this, taxa, codigo] {
          // While a record is being loaded the text changes without the user, and a search then
          // would overwrite the values just read.
          if (!carregando_) BuscaCentroCusto(taxa, Variant(codigo->text().trimmed().toStdString()), false);
        });
        return linha({{codigo, 0}, {escolhe, 0}, {somenteLeitura(ds, e.coluna, e.extra), 1}});
      }
      default: break;
    }
    // The remaining kinds are all one text box; what follows adds to it what the kind or the key
    // calls for.
    auto* texto = new DbEdit;
    texto->SetDataBinding(&ds, e.chave);
    texto->setObjectName(nome);
    // A secret is only ever shown masked.
    if (e.tipo == TEditorConfig::Senha) texto->setEchoMode(QLineEdit::Password);
    if (e.tipo == TEditorConfig::Maiusculas) Maiusculas(texto);
    // For this kind, lista holds the key of a description field of the same section, not the name
    // of a choice list.
    if (e.tipo == TEditorConfig::Maiusculas && e.lista) return linha({{texto, 0}, {somenteLeitura(ds, e.coluna, e.lista), 1}});
    if (coluna == "TOVANEL" && std::string_view(e.chave) == "ContaTovanel") {
      auto* info = new QLabel(QStringLiteral("(i)"));
      info->setObjectName(nome + QStringLiteral("_info"));
      // What the box takes, said where it is typed too.
      const QString dica = QStringLiteral(
          "Id da conta Tovanel: o identificador da conta da empresa no Tovanel Bank, o provedor das cobranças Pix,\n"
          "informado por ele na abertura da conta. As cobranças Pix dos títulos são geradas nessa conta.");
      info->setToolTip(dica);
      texto->setToolTip(dica);
      return linha({{texto, 1}, {info, 0}});
    }
    if (e.tipo == TEditorConfig::Pasta || e.tipo == TEditorConfig::Certificado) {
      const bool certificado = e.tipo == TEditorConfig::Certificado;
      auto* escolhe = botao(certificado ? QStringLiteral("btnSelecionaCertificado") : nome + QStringLiteral("_btn"));
      connect(escolhe, &QToolButton::clicked, this, [this, certificado, coluna] {
        qv::ui::guarded([&] {
          if (certificado) SelecionaCertificado();
          else EscolhePastaPDF(coluna);
        });
      });
      return linha({{texto, 1}, {escolhe, 0}});
    }
    return texto;
  };

  for (const auto& pagina : Paginas()) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    auto* vbox = new QVBoxLayout(conteudo);
    std::map<std::string, QFormLayout*> grupos;
    // The whole table is walked once per page, so the editors appear in table order, and an editor
    // whose legend matches no page is not created.
    for (const auto& e : Editores()) {
      if (std::string_view(e.pagina) != pagina.legenda) continue;
      // The form is created when its group first appears on the page. The map belongs to the page,
      // so equal group titles on two pages give separate boxes.
      QFormLayout*& form = grupos[e.grupo];
      if (!form) {
        QWidget* caixa = nullptr;
        if (*e.grupo) {
          auto* g = new QGroupBox(QString::fromUtf8(e.grupo));
          // The name uses the section of the group's first editor, as in grp_CTE_ICMS.
          // ExibeGruposICMS and ExibeCondicionais look the boxes up by such names, so a retitled
          // group must be renamed there as well.
          g->setObjectName(QStringLiteral("grp_%1_%2").arg(QString::fromLatin1(e.coluna), QString::fromUtf8(e.grupo)));
          caixa = g;
        } else {
          caixa = new QWidget;
        }
        form = new QFormLayout(caixa);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
        vbox->addWidget(caixa);
      }
      QWidget* editor = criaEditor(e);
      // Check boxes carry their own caption; a label in the form would show it twice.
      const bool semLegenda = !*e.legenda || e.tipo == TEditorConfig::SN || e.tipo == TEditorConfig::Marca;
      if (semLegenda) form->addRow(editor);
      else form->addRow(QString::fromUtf8(e.legenda), editor);
      // Remembers form and widget so that MostraLinha can hide the entire row, caption included.
      // The widget kept is the outermost one, since that is what the form knows.
      linhas_[std::string(e.coluna) + "." + e.chave] = {form, editor};
    }
    vbox->addStretch(1);
    area->setWidget(conteudo);
    paginas_->addTab(area, QString::fromUtf8(pagina.legenda));
  }
  // Twenty-odd pages do not fit one row of tabs: the last ones are reached by their name here, not by
  // pressing the tab bar's arrow twenty times.
  {
    auto* ir = new QComboBox;
    ir->setObjectName(QStringLiteral("cmbPaginaConfiguracao"));
    ir->setToolTip(QStringLiteral("Ir para a página"));
    ir->setAccessibleName(QStringLiteral("Ir para a página"));
    for (int i = 0; i < paginas_->count(); ++i) ir->addItem(paginas_->tabText(i));
    // activated is emitted for a choice by the user, not for setCurrentIndex, so the two
    // connections do not chase each other; the blocker below also keeps the box silent to other
    // listeners.
    connect(ir, &QComboBox::activated, paginas_, &QTabWidget::setCurrentIndex);
    connect(paginas_, &QTabWidget::currentChanged, ir, [ir](int i) {
      QSignalBlocker bloqueio(ir);
      ir->setCurrentIndex(i);
    });
    paginas_->setCornerWidget(ir, Qt::TopRightCorner);
  }
  // The CT-e page opens the register of the transport FCP rates, after "Envio Simplificado".
  if (const auto envio = linhas_.find("CTE.configuracaoenvio"); envio != linhas_.end()) {
    auto* fcp = new QPushButton(QStringLiteral("Cadastro Fcp"));
    fcp->setObjectName(QStringLiteral("btnCadastroFcp"));
    int linha = 0;
    QFormLayout::ItemRole papel{};
    // The rows are counted from where the editor actually stands, so the two buttons stay below it
    // when entries are added above. The first goes in at row + 1 and pushes the rest down, the
    // second at row + 2.
    envio->second.first->getWidgetPosition(envio->second.second, &linha, &papel);
    envio->second.first->insertRow(linha + 1, fcp);
    connect(fcp, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AbreCadastroFcp(); }); });
    // Beside it, the company's own loyalty rules.
    auto* fidelizacao = new QPushButton(QString::fromUtf8("Cadastro Fidelização"));
    fidelizacao->setObjectName(QStringLiteral("btnCadastroFidelizacao"));
    envio->second.first->insertRow(linha + 2, fidelizacao);
    connect(fidelizacao, &QPushButton::clicked, this,
            [this] { qv::ui::guarded([this] { btnCadastroFidelizacaoClick(); }); });
  }
  for (const char* coluna : SecoesGravadas()) {
    auto obs = std::make_unique<Observador>(*this, coluna);
    // The record is given a bare pointer while observadores_ owns the object; the destructor must
    // therefore detach it before either of them goes.
    secoes_.at(coluna)->AddObserver(obs.get());
    observadores_[coluna] = std::move(obs);
  }
  // What each page leaves editable follows its sections from the start, as after a load: the first key
  // typed (a change of its section) would otherwise close what the window opened open.
  ExibeCondicionais();
  Seguradora(false);
}

// Members are destroyed before the QWidget base deletes the child widgets. The editors are still
// alive at that moment, so they are unbound here while the records they point to exist.
TForm_Cadastro_Configuracao::~TForm_Cadastro_Configuracao() {
  for (const char* coluna : SecoesGravadas())
    if (auto* ds = Secao(coluna)) ds->RemoveObserver(observadores_[coluna].get());
  qv::core::gui::DesligaEditores(this);
}

// Gives nullptr for an unknown section, whereas secoes_.at throws; used where a missing record can
// simply be passed over.
DataSet* TForm_Cadastro_Configuracao::Secao(const std::string& coluna) {
  auto it = secoes_.find(coluna);
  return it == secoes_.end() ? nullptr : it->second.get();
}

namespace {

// A code look-up left without a row is written as 0: it is shown again as the empty box it was left,
// not as a code "0" that names nothing.
template <typename V>
bool SemCodigo(const std::string& coluna, const std::string& chave, const V& valor) {
  // Concerns whole numbers equal to 0 alone. Entries without an identifier, such as the plate, are
  // left out, so their value is loaded as it is.
  const auto* n = std::get_if<std::int64_t>(&valor);
  if (!n || *n != 0) return false;
  for (const auto& m : TForm_Cadastro_Configuracao::Codigos())
    if (m.identificador && coluna == m.coluna && (chave == m.codigo || chave == m.identificador)) return true;
  return false;
}

}  // namespace

// Loads the company on the current search row. The records are filled first and configuracao_ is
// set near the end, so a read that fails does not replace the configuration held before with a
// half-loaded one.
void TForm_Cadastro_Configuracao::Editar() {
  if (!AntesDeEditar()) throw qv::core::SilentAbort();
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw qv::core::SilentAbort();
  const std::int64_t empresa = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // The button is shown again first, because an earlier visit to another company may have hidden
  // it.
  auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"));
  if (salvar) salvar->setVisible(true);
  if (empresa != logado::Empresa()) {
    API::Mensagem("Só é permitido alterar dados da empresa logada, não é permitido alterar dados de outra empresa, "
                  "apenas consultar!",
                  TMensagem::TmAdvertencia);
    if (salvar) salvar->setVisible(false);
  }
  // The destructor takes the waiting screen away on every exit, also when reading throws.
  struct Espera {
    Espera() { API::TelaEspera(true, "Obtendo dados, aguarde..."); }
    ~Espera() { API::TelaEspera(false); }
  } espera;
  // The provider's kinds first: a failure there leaves the lists empty, the load goes on.
  try {
    TCarregaCombosTovanel().Multa(cdsTipoMulta).Juros(cdsTipoJuros).Reducao(cdsTipoReducao).Desconto(cdsTipoDesconto);
  } catch (const std::exception& e) {
    API::Mensagem(std::string("Não foi possível obter os tipos da Tovanel: ") + e.what(), TMensagem::TmAdvertencia);
  }
  auto configuracao = std::make_unique<TEmpresaConfiguracao>();
  configuracao->Ler(empresa, tpDocTODOS);
  // Keeps the observers quiet until the function returns. That is why ExibeCondicionais and
  // Seguradora are called by hand below: the values loaded trigger neither.
  struct Carregando {
    bool& b;
    explicit Carregando(bool& v) : b(v) { b = true; }
    ~Carregando() { b = false; }
  } carregando(carregando_);
  // Undoes the lock VerificaDocumentoProducao may have put on these controls; whether production
  // documents exist is asked anew when test is chosen.
  for (const auto& d : DocumentosAmbiente())
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_%1_ambiente").arg(QString::fromLatin1(d.coluna))))
      w->setEnabled(true);
  for (const char* coluna : SecoesGravadas()) {
    DataSet& ds = *secoes_.at(coluna);
    const TSecaoConfiguracao& secao = *configuracao->SecaoDaColuna(coluna);
    // Pending edits of the record shown before are dropped, so they cannot leak into this
    // company's values.
    if (ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert) ds.Cancel();
    ds.EmptyDataSet();
    ds.Append();
    for (int i = 0; i < secao.QtdeCampos(); ++i) {
      const auto& def = secao.Definicao().campos[static_cast<std::size_t>(i)];
      qv::data::Field* f = ds.FindField(def.chave);
      // A definition without a field of that name in the record is skipped and the load goes on.
      if (!f) continue;
      // A packed text is shown as the user wrote it; the writer packs it again.
      if (def.tipo == TipoCampoSecao::Zip && !secao.Texto(i).empty())
        f->SetAsString(qv::core::API::DecodeAndDecompressString(secao.Texto(i)));
      else if (SemCodigo(coluna, def.chave, secao.Valor(i)))
        continue;
      else
        std::visit([&](const auto& v) { f->SetValue(Variant(v)); }, secao.Valor(i));
    }
    // Posting and then reopening makes the loaded values the record's base state and leaves it
    // ready for typing.
    ds.Post();
    ds.Edit();
  }
  // The Super Simples options concern a company of tax regime 3 only; their values are kept either way.
  const auto* sistema = TSistema::Instancia();
  // Comes from the session's company, while ExibeGruposICMS reads the tax type of the current
  // search row.
  const bool superSimples = sistema && sistema->TipoImposto() == 3;
  MostraLinha("NFE.exibemensagpadraosupsimples", superSimples);
  MostraLinha("NFE.aliquotasupersimples", superSimples);
  ExibeGruposICMS();
  ExibeCondicionais();
  Seguradora(false);
  CarregaAssinatura();
  configuracao_ = std::move(configuracao);
  empresa_ = empresa;
  // No stored code yet means that the configuration is new, and the base class is told that this
  // is an insertion.
  Incluindo = configuracao_->Codigo() < 1;
  DepoisDeDeEditar();
  Editando();
}

// Hands the typed password to the certificate chooser and takes back serial and expiry. A
// cancelled choice returns before the record is touched.
void TForm_Cadastro_Configuracao::SelecionaCertificado() {
  DataSet& ds = *secoes_.at("CERTIFICADO");
  if (!ds.Active() || ds.IsEmpty()) return;
  std::string serie, vencimento;
  if (!TForm_SelecionaCertificado::Seleciona(ds.FieldByName("senha").AsString(), serie, vencimento, this)) return;
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  ds.FieldByName("serie").SetAsString(serie);
  ds.FieldByName("vencimento").SetAsString(vencimento);
}

void TForm_Cadastro_Configuracao::BuscaCentroCusto(bool taxa, const Variant& codigo, bool botao) {
  DataSet& t = *secoes_.at("TOVANEL");
  if (!t.Active() || t.IsEmpty()) return;
  // The finance room's cost centres, active ones only.
  qv::core::gui::TPesquisaFields<qv::app::PapelCentroCusto> pesquisa;
  pesquisa.AddFiltro("ATIVO", qv::core::tcIgual, true, Variant(std::string("S")))
      .AddFiltro("CODEMPRESA", qv::core::tcIgual, true, Variant(logado::Empresa()))
      .AddField("CODIGO", t, taxa ? "CentroCustoTaxa" : "CentroCusto")
      .AddField("CODIGOEXTERNO", t, taxa ? "CentroCustoTaxaCodigoExterno" : "CentroCustoCodigoExterno")
      .AddField("DESCRICAO", t, taxa ? "CentroCustoTaxaDescricao" : "CentroCustoDescricao")
      .AddMensagem("Centro de Custo não encontrado");
  pesquisa.Busca(codigo, botao);
}

// Returns false when the choice of test was refused. A value other than 2, a record that is not
// open or a section outside DocumentosAmbiente passes as true.
bool TForm_Cadastro_Configuracao::VerificaDocumentoProducao(const std::string& coluna) {
  DataSet* ds = Secao(coluna);
  if (!ds || !ds->Active() || ds->IsEmpty() || ds->FieldByName("ambiente").AsInteger() != 2) return true;
  for (const auto& d : DocumentosAmbiente()) {
    if (coluna != d.coluna) continue;
    // Issued documents are asked first; the voided numbers are queried just when those gave
    // nothing and the kind has such a class.
    if (!EmProducao(d.classe, d.status, d.ignorados) && !(d.inutilizadas && EmProducao(d.inutilizadas, nullptr, nullptr)))
      return true;
    // Without the flag, writing 1 would run the observer again in the middle of this correction.
    carregando_ = true;
    if (ds->State() == qv::data::DataSetState::dsBrowse) ds->Edit();
    ds->FieldByName("ambiente").SetValue(Variant(std::int64_t{1}));
    carregando_ = false;
    // The control stays locked until Editar loads a company again, so the refused choice cannot be
    // repeated at once.
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_%1_ambiente").arg(QString::fromStdString(coluna))))
      w->setEnabled(false);
    API::Mensagem("Já existe documento emitido em produção!", TMensagem::TmErro);
    return false;
  }
  return true;
}

void TForm_Cadastro_Configuracao::Incluir() { Salva(); }
void TForm_Cadastro_Configuracao::Gravar() { Salva(); }

// Collects all that is missing instead of stopping at the first, so one message can list
// everything. With the integration off nothing is required and the list is empty.
std::vector<std::string> TForm_Cadastro_Configuracao::ValidaTovanel(DataSet& t) {
  std::vector<std::string> faltam;
  if (!t.Active() || t.IsEmpty() || !t.FieldByName("Integrado").AsBoolean()) return faltam;
  // Null and 0 both count as not chosen, since a look-up without a row may be stored as 0.
  auto zero = [&](const char* campo) { return t.FieldByName(campo).IsNull() || t.FieldByName(campo).AsInteger() == 0; };
  if (zero("ContaRecebimento")) faltam.push_back("Conta Pix não informada!");
  if (zero("PlanoContasTaxa")) faltam.push_back("Plano Contas Taxas não informado!");
  if (zero("PlanoContas")) faltam.push_back("Plano Contas não informado!");
  // An account made of blanks counts as missing.
  if (QString::fromStdString(t.FieldByName("ContaTovanel").AsString()).trimmed().isEmpty()) faltam.push_back("ID da conta PIX não informada!");
  if (zero("CentroCusto")) faltam.push_back("Centro Custo não informado!");
  if (zero("CentroCustoTaxa")) faltam.push_back("Centro Custo Taxa não informado!");
  return faltam;
}

// Refreshes the stored key from the chosen account at each save, so a key changed in the account
// register is picked up without choosing the account again.
bool TForm_Cadastro_Configuracao::ChavePix() {
  DataSet& t = *secoes_.at("TOVANEL");
  if (!t.Active() || t.IsEmpty()) return true;
  if (t.State() == qv::data::DataSetState::dsBrowse) t.Edit();
  const auto conta = t.FieldByName("ContaRecebimento").AsInteger();
  // Locate moves the list to the account's row, and the key is read from that row; it must come
  // before the read. An account that is inactive or has no key is not in this list and ends in the
  // branch below.
  if (conta > 0 && cdsContaPix.Active() && cdsContaPix.Locate("CODIGO", {Variant(std::int64_t{conta})})) {
    t.FieldByName("Chave").SetAsString(cdsContaPix.FieldByName("CHAVE_PIX").AsString());
    return true;
  }
  // Never another account's key: without a Pix account there is no key.
  t.FieldByName("Chave").Clear();
  // With the integration off, an account without a key does not hold up the save; the key is
  // merely emptied.
  if (conta > 0 && t.FieldByName("Integrado").AsBoolean()) {
    API::Mensagem("Conta Pix não informada!", TMensagem::TmAdvertencia);
    return false;
  }
  return true;
}

// All checks that can stop the save come before the first section is converted. Stops that the
// user has already been told about, or that need no message, end in SilentAbort.
void TForm_Cadastro_Configuracao::Salva() {
  // Set by Editar and dropped after a successful save, so a save without a loaded company goes no
  // further.
  if (!configuracao_) throw qv::core::SilentAbort();
  if (const auto faltam = ValidaTovanel(*secoes_.at("TOVANEL")); !faltam.empty()) {
    std::string texto;
    for (const auto& l : faltam) texto += l + "\n";
    API::CaixaMensagem(texto, "Tovanel", {"OK"}, TMensagem::TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (!ChavePix()) throw qv::core::SilentAbort();
  try {
    // Conversion of the sections comes first and one store follows, so an error in converting a
    // section leaves nothing written by Salva().
    for (const char* coluna : SecoesGravadas()) configuracao_->MontaJsonSecao(*secoes_.at(coluna), coluna);
    configuracao_->Salva();
  } catch (...) {
    // The user's values stay in the records, ready for another try.
    for (auto& [coluna, ds] : secoes_)
      if (ds->Active() && !ds->IsEmpty() && ds->State() == qv::data::DataSetState::dsBrowse) ds->Edit();
    throw;
  }
  ValorCampoChaveMasterEmEdicao = empresa_;
  // The session keeps the logged company's settings; without this reload the rest of the program
  // would go on with the old ones.
  if (empresa_ == logado::Empresa()) TControleLogin::RecarregaConfiguracaoEmpresa(empresa_);
  configuracao_.reset();
}


// Joins the ticked items: both give ";0,1", printing alone ";0", e-mail alone ";1". The comma is
// added only when the print item stands before it.
std::string TForm_Cadastro_Configuracao::TextoEnvio(bool imprime, bool email) {
  if (!imprime && !email) return {};
  std::string t = ";";
  if (imprime) t += "0";
  if (email) t += imprime ? ",1" : "1";
  return t;
}

// The lists held as members are tried by name first, then those CriaListas made. The pointer
// remains owned by the window.
DataSet* TForm_Cadastro_Configuracao::Lista(const std::string& nome) {
  if (nome == "CONTAPIX") return &cdsContaPix;
  if (nome == "TIPOJUROS") return &cdsTipoJuros;
  if (nome == "TIPOMULTA") return &cdsTipoMulta;
  if (nome == "TIPOREDUCAO") return &cdsTipoReducao;
  if (nome == "TIPODESCONTO") return &cdsTipoDesconto;
  auto it = listas_.find(nome);
  return it == listas_.end() ? nullptr : it->second.get();
}

void TForm_Cadastro_Configuracao::CriaListas() {
  for (auto* tipos : {&cdsTipoMulta, &cdsTipoJuros, &cdsTipoReducao, &cdsTipoDesconto}) TCarregaCombosTovanel::CriaLista(*tipos);
  // Names must be unique: the assignment would free an earlier list of the same name while its
  // reference might still be in use.
  auto nova = [&](const std::string& nome, bool texto) -> DataSet& {
    auto ds = std::make_unique<DataSet>();
    if (texto) ds->AddFieldDef("CODIGO", qv::core::ftString, 20);
    else ds->AddFieldDef("CODIGO", qv::core::ftLargeint);
    ds->AddFieldDef("DESCRICAO", qv::core::ftString, 600);
    ds->CreateDataSet();
    return *(listas_[nome] = std::move(ds));
  };
  for (const auto& l : ListasFixas()) {
    DataSet& ds = nova(l.nome, l.texto);
    for (const auto& [valor, texto] : l.itens) {
      ds.Append();
      if (l.texto) ds.FieldByName("CODIGO").SetAsString(valor);
      else
        ds.FieldByName("CODIGO").SetValue(Variant(qv::text::InteiroCampo<std::int64_t>(valor, "CODIGO")));
      ds.FieldByName("DESCRICAO").SetAsString(texto);
      ds.Post();
    }
    ds.First();
  }
  // The lists read from the registers: one that cannot be read stays empty and the window opens.
  // A list of a register the user writes names its class: it is read again once that is written.
  struct Fonte {
    const char* nome;
    // nullptr marks a list that is read once, when the window is built, and not again.
    const char* classe;
    std::function<void(DataSet&)> le;
    // Source field whose value becomes the list's CODIGO; for CNAE that is CODIGOTIPO, not the
    // register's own CODIGO.
    const char* chave;
    std::function<std::string(DataSet&)> texto;
    std::function<bool(DataSet&)> aceita;
  };
  auto descricao = [](DataSet& d) { return Campo(d, "DESCRICAO"); };
  // The " - " placed between code and text is relied upon elsewhere: AtualizaDicas cuts the hint
  // after it, and CstCte20 expects the CST code at the start followed by a blank.
  const Fonte fontes[] = {
      {"CFOP", "TCfopCliente", [](DataSet& d) { qv::reports::TConsulta().ComboGridCfop(d); }, "CODIGO",
       [](DataSet& d) { return Campo(d, "CFOP") + " - " + Campo(d, "DESCRICAO"); },
       [](DataSet& d) { return Campo(d, "TIPO") == "S"; }},
      {"CST", nullptr, [](DataSet& d) { TDMAuxiliares::CriaClientDataSet(d, "CST"); }, "CODIGO",
       [](DataSet& d) { return Campo(d, "CST") + " - " + Campo(d, "OBSERVACOES").substr(0, 200); }, {}},
      {"SERVICO", "TServico", [](DataSet& d) { ComboGrid("TServico", d, Variant(), ""); }, "CODIGO", descricao, {}},
      {"LOCALESTOQUE", "TLocalEstoque", [](DataSet& d) { ComboGrid("TLocalEstoque", d, Variant(std::string("S")), "ATIVO"); }, "CODIGO",
       descricao, {}},
      {"CONTA", PapelConta::kClasse, [](DataSet& d) { ComboGrid(qv::core::TClasseDeCima<PapelConta>::Cria(), d); }, "CODIGO", descricao, {}},
      {"CNAE", nullptr, [](DataSet& d) { ComboGrid(qv::core::TClasseDeCima<PapelCnae>::Cria(), d); }, "CODIGOTIPO", descricao, {}},
      {"CLASSERISCO", nullptr, [](DataSet& d) { TDMAuxiliares::CriaClientDataSet(d, "CLASSERISCO"); }, "CODIGO", descricao, {}},
      {"GRUPOEMBALAGEM", nullptr, [](DataSet& d) { TDMAuxiliares::CriaClientDataSet(d, "GRUPOEMBALAGEM"); }, "CODIGO", descricao, {}},
  };
  for (const auto& f : fontes) {
    DataSet& lista = nova(f.nome, false);
    // The entry is captured by value, because the table is local to this function while the
    // routine may run again after it has returned.
    auto enche = [f](DataSet& l) {
      // Emptied before the read, so that a failed refresh shows no rows instead of outdated ones.
      l.EmptyDataSet();
      try {
        DataSet lido;
        f.le(lido);
        // Sorted before copying, as the target keeps the order in which rows are appended.
        if (std::string_view(f.nome) == "CFOP" && lido.Active() && lido.FindField("CFOP")) lido.SetIndexFieldNames("CFOP");
        CopiaLista(lido, l, f.chave, f.texto, f.aceita);
      } catch (const std::exception&) {
      }
    };
    if (f.classe) qv::core::ListaDoCadastro(lista, f.classe, enche);
    else enche(lista);
  }
}

// An unknown key is ignored without an error, so a misspelt one shows up merely as a row that does
// not react.
void TForm_Cadastro_Configuracao::MostraLinha(const std::string& chave, bool mostra) {
  auto it = linhas_.find(chave);
  if (it != linhas_.end()) it->second.first->setRowVisible(it->second.second, mostra);
}

// Tax type 3 on the current search row hides both ICMS groups. With no row selected they stay
// visible. Hiding changes no values.
void TForm_Cadastro_Configuracao::ExibeGruposICMS() {
  const bool simples = cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.FieldByName("TIPOIMPOSTO").AsInteger() == 3;
  for (const char* nome : {"grp_CTE_ICMS", "grp_CTEOS_ICMS"})
    if (auto* g = findChild<QWidget*>(QString::fromLatin1(nome))) g->setVisible(!simples);
}

// Brings visibility and enabled state in line with the current values of several sections. It sets
// each state outright instead of toggling it, so it can be called at any time and as often as
// needed.
void TForm_Cadastro_Configuracao::ExibeCondicionais() {
  // A record that is missing, closed or empty reads as empty text, which makes the conditions
  // below false and hides what depends on them.
  auto texto = [&](const char* coluna, const char* chave) {
    DataSet* ds = Secao(coluna);
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(chave).AsString() : std::string();
  };
  if (auto* g = findChild<QWidget*>(QStringLiteral("grp_CONTROLEVIAGENS_Produto Perigoso")))
    g->setVisible(texto("CONTROLEVIAGENS", "mercadoriaprodutoperigoso") == "S");
  if (auto* g = findChild<QWidget*>(QStringLiteral("grp_CHEQUEPAGAR_Dados Impressão LX - 300")))
    g->setVisible(texto("CHEQUEPAGAR", "modeloimpressao") == "2");
  MostraLinha("TITULOPAGAR.diasvalidar", texto("TITULOPAGAR", "validadatapagamento") == "S");
  if (auto* unidade = findChild<QLabel*>(QStringLiteral("lblUnidadeMulta"))) {
    const std::string tipo = texto("TITULORECEBER", "tipomulta");
    // "F" is a fixed amount shown in R$, "S" a percentage; with another value the unit is left
    // blank.
    unidade->setText(tipo == "F" ? QStringLiteral("R$") : tipo == "S" ? QStringLiteral("%") : QString());
  }
  // The Tovanel page is edited only while the Pix integration is on.
  DataSet* tovanel = Secao("TOVANEL");
  const bool integrado = tovanel && tovanel->Active() && !tovanel->IsEmpty() && tovanel->FieldByName("Integrado").AsBoolean();
  for (const auto& e : Editores()) {
    if (std::string_view(e.coluna) != "TOVANEL" || std::string_view(e.chave) == "Integrado") continue;
    const QString nome = QStringLiteral("cfg_TOVANEL_%1").arg(QString::fromLatin1(e.chave));
    // The editor and its search button are separate widgets, so both names are tried; not every
    // key has a button.
    for (const QString& n : {nome, nome + QStringLiteral("_btn")})
      if (auto* w = findChild<QWidget*>(n)) w->setEnabled(integrado);
    // Reaches the field that shares the line, such as a cost centre's description.
    if (e.extra)
      if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_TOVANEL_%1").arg(QString::fromLatin1(e.extra)))) w->setEnabled(integrado);
  }
  MostraLinha("CTE.percredbc", CstCte20());
  AtualizaDicas();
}

// Refreshes the "(i)" labels of the Lista editors that have one; the others fall out at the null
// test. It is called for each change, hence a search in the lists already in memory and no query.
void TForm_Cadastro_Configuracao::AtualizaDicas() {
  for (const auto& e : Editores()) {
    if (e.tipo != TEditorConfig::Lista || !e.lista) continue;
    auto* info = findChild<QLabel*>(QStringLiteral("cfg_%1_%2_info").arg(QString::fromLatin1(e.coluna), QString::fromLatin1(e.chave)));
    DataSet* ds = Secao(e.coluna);
    DataSet* lista = Lista(e.lista);
    if (!info || !lista) continue;
    // The chosen row's text after its code ("5102 - Venda ..." -> "Venda ..."); no hint without a choice.
    QString dica;
    if (ds && ds->Active() && !ds->IsEmpty() && !ds->FieldByName(e.chave).IsNull()) {
      const std::string codigo = ds->FieldByName(e.chave).AsString();
      for (int i = 1; i <= lista->RecordCount(); ++i) {
        // Moves the list's current row and leaves it on the match; code that depends on the
        // position must set it itself.
        lista->SetRecNo(i);
        if (lista->FieldByName("CODIGO").AsString() != codigo) continue;
        const std::string texto = lista->FieldByName("DESCRICAO").AsString();
        const auto traco = texto.find(" - ");
        dica = QString::fromStdString(traco == std::string::npos ? texto : texto.substr(traco + 3));
        break;
      }
    }
    info->setToolTip(dica);
  }
}

// The stored value is the CST register's CODIGO, not the CST itself, so the row is looked up and
// its text tested: "20 - ..." passes. The blank in the comparison stops a longer code such as
// "200" from passing as 20.
bool TForm_Cadastro_Configuracao::CstCte20() {
  DataSet* cte = Secao("CTE");
  DataSet* cst = Lista("CST");
  if (!cte || !cte->Active() || cte->IsEmpty() || !cst || cte->FieldByName("csticms").IsNull()) return false;
  const std::string codigo = cte->FieldByName("csticms").AsString();
  for (int i = 1; i <= cst->RecordCount(); ++i) {
    cst->SetRecNo(i);
    if (cst->FieldByName("CODIGO").AsString() == codigo) return cst->FieldByName("DESCRICAO").AsString().starts_with("20 ");
  }
  return false;
}

// Fills the REGIME column the search query leaves to the window, then goes back to the row that
// was current.
void TForm_Cadastro_Configuracao::AposPesquisar() {
  ExibeGruposICMS();
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || !cdsPesquisa.FindField("REGIME")) return;
  const auto atual = cdsPesquisa.RecNo();
  for (int i = 1; i <= cdsPesquisa.RecordCount(); ++i) {
    cdsPesquisa.SetRecNo(i);
    const auto tipo = cdsPesquisa.FieldByName("TIPOIMPOSTO").AsInteger();
    // 1, 2, 4 and 5 have texts of their own; 3 and whatever else is found, null included, gets the
    // last one.
    const char* texto = tipo == 1 ? "lucro Presumido" : tipo == 2 ? "Lucro Real" : tipo == 4 ? "MEI" : tipo == 5 ? "Produtor Rural" : "Super Simples";
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("REGIME").SetAsString(texto);
    cdsPesquisa.Post();
  }
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
}

// One routine for typed codes and for the search button. Whatever the outcome, identifier, code
// and description change together: all filled from the row found or all cleared.
void TForm_Cadastro_Configuracao::BuscaCodigo(const TCodigoConfiguracao& m, const std::string& codigo, bool botao) {
  DataSet& ds = *secoes_.at(m.coluna);
  if (!ds.Active() || ds.IsEmpty()) return;
  auto limpa = [&] {
    if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
    for (const char* campo : {m.identificador, m.codigo, m.descricao})
      if (campo) ds.FieldByName(campo).Clear();
  };
  auto foca = [&] {
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_%1_%2").arg(QString::fromLatin1(m.coluna), QString::fromLatin1(m.codigo))))
      w->setFocus();
  };
  const std::string texto = QString::fromStdString(codigo).trimmed().toStdString();
  // Leaving the box blank clears the reference only where the entry asks for it; otherwise the old
  // one stays.
  if (!botao && texto.empty()) {
    if (m.limpaEmBranco) limpa();
    return;
  }
  auto objeto = m.cria();
  if (botao) {
    objeto = qv::core::gui::TPesquisa::PesquisaClasse(std::move(objeto));
    if (!objeto) {
      // For an entry without an identifier, a cancelled search changes nothing; for the others it
      // clears the reference and puts the focus back on the code.
      if (!m.identificador) return;
      limpa();
      foca();
      return;
    }
  } else {
    objeto->SetFiltro(m.chaveCodigo, qv::core::tcIgual, Variant(texto), {}, true);
    objeto->Read();
  }
  // A CODIGO that is missing, not a number or below 1 means that no row was found.
  if (objeto->GetCampo("CODIGO").TryInt64().value_or(0) < 1) {
    // Never an old identifier left with a new code: the whole reference goes.
    limpa();
    // Entries without a message fail quietly: the fields are empty and the user goes on.
    if (!m.mensagem) return;
    foca();
    // Raised last, after clearing and focusing, because nothing below it runs.
    qv::core::API::raiseException("Atenção\r" + std::string(m.mensagem));
  }
  if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
  if (m.identificador) ds.FieldByName(m.identificador).SetValue(objeto->GetCampo("CODIGO"));
  const Variant chave = objeto->GetCampo(m.chaveCodigo);
  // A bank's clearing code is kept without leading zeros.
  if (std::string_view(m.classe) == "TBanco") {
    const QString numero = QString::fromStdString(chave.AsString()).trimmed();
    bool ok = false;
    // "001" becomes "1"; a code that does not convert to a number is stored trimmed but otherwise
    // as found.
    const auto n = numero.toLongLong(&ok);
    ds.FieldByName(m.codigo).SetAsString(ok ? std::to_string(n) : numero.toStdString());
  } else {
    ds.FieldByName(m.codigo).SetValue(chave);
  }
  ds.FieldByName(m.descricao).SetAsString(objeto->GetCampo(m.propDescricao).AsString());
}


// Sends the chosen file, shows the picture that comes back and then records its address. The
// address is written only if one was returned, and the picture is updated either way.
void TForm_Cadastro_Configuracao::EnviaAssinatura(const QString& arquivo) {
  struct Espera {
    Espera() { API::TelaEspera(true, "Salvando imagem..."); }
    ~Espera() { API::TelaEspera(false); }
  } espera;
  const std::string cnpj = CnpjLogado();
  QImage imagem;
  const std::string endereco = EnviaImagemEmpresa(arquivo, cnpj, imagem);
  if (assinatura_) {
    // A null image clears the label. Otherwise it is fitted into the label less 4 pixels each way:
    // in 160 x 100 a 512 x 512 picture becomes 96 x 96, which leaves room for the frame.
    if (imagem.isNull()) assinatura_->clear();
    else assinatura_->setPixmap(QPixmap::fromImage(imagem.scaled(assinatura_->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation)));
  }
  // A failed upload leaves the stored address on the picture that is there.
  DataSet& ds = *secoes_.at("CONSIGNACAO");
  if (endereco.empty() || !ds.Active() || ds.IsEmpty()) return;
  // The record is returned to the state it was found in: an edit in progress stays open with the
  // user's other changes, and a browsed record is posted.
  const bool editando = ds.State() != qv::data::DataSetState::dsBrowse;
  if (!editando) ds.Edit();
  ds.FieldByName("imagemassinatura").SetAsString(endereco);
  if (!editando) ds.Post();
}

// Shows the stored signature while loading; with no record the address is empty, and a null image
// clears what an earlier company left on the label.
void TForm_Cadastro_Configuracao::CarregaAssinatura() {
  if (!assinatura_) return;
  DataSet& ds = *secoes_.at("CONSIGNACAO");
  const QImage imagem = BuscaImagemEmpresa(ds.Active() && !ds.IsEmpty() ? ds.FieldByName("imagemassinatura").AsString() : "");
  if (imagem.isNull()) assinatura_->clear();
  else assinatura_->setPixmap(QPixmap::fromImage(
      imagem.scaled(assinatura_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}


// Enables the credentials the chosen insurer uses. With limpa, as after a change by the user, the
// unused ones are emptied; without it, as on loading, stored values are left alone.
void TForm_Cadastro_Configuracao::Seguradora(bool limpa) {
  DataSet& ds = *secoes_.at("MDFE");
  if (!ds.Active() || ds.IsEmpty()) return;
  // Login, password, ATM code: which each insurer uses.
  static const std::map<std::int64_t, std::array<bool, 3>> usa{
      {1, {true, true, false}}, {2, {true, true, true}}, {3, {true, false, false}}, {4, {false, false, false}}};
  const auto it = usa.find(ds.FieldByName("codigoseguradora").AsInteger());
  // An insurer code outside the table, 0 included, leaves both the controls and the values as they
  // are.
  if (it == usa.end()) return;
  const char* campos[] = {"loginseguro", "senhaseguro", "codigoatm"};
  // Restored at the end rather than set to false, because Editar calls this with the flag already
  // up and still needs it afterwards.
  const bool anterior = carregando_;
  carregando_ = true;
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto* w = findChild<QWidget*>(QStringLiteral("cfg_MDFE_%1").arg(QString::fromLatin1(campos[i]))))
      w->setEnabled(it->second[i]);
    if (!it->second[i] && limpa && !ds.FieldByName(campos[i]).IsNull()) {
      if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
      ds.FieldByName(campos[i]).Clear();
    }
  }
  // The installation's own test company gets that insurer's test credentials from the settings.
  const auto rede = qv::core::ConfiguracaoRedeAtual();
  const std::string teste = qv::text::SoDigitos(rede.seguroTesteCnpj);
  // Compared by digits, so a dotted and a plain CNPJ match. An empty setting switches this off;
  // without that test it would match a session with no CNPJ.
  if (limpa && !teste.empty() && teste == qv::text::SoDigitos(CnpjLogado())) {
    // Pointers into rede, the local settings object, which outlives them; nullptr marks a
    // credential the insurer does not take. Insurer 4 has no entry and gets nothing.
    const std::map<std::int64_t, std::array<const std::string*, 3>> credenciais{
        {1, {&rede.seguroTestePortoLogin, &rede.seguroTestePortoSenha, nullptr}},
        {2, {&rede.seguroTesteAtmLogin, &rede.seguroTesteAtmSenha, &rede.seguroTesteAtmCodigo}},
        {3, {&rede.seguroTesteFairfaxLogin, nullptr, nullptr}}};
    if (const auto c = credenciais.find(it->first); c != credenciais.end())
      for (std::size_t i = 0; i < 3; ++i) {
        if (!c->second[i]) continue;
        if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
        ds.FieldByName(campos[i]).SetAsString(*c->second[i]);
      }
  }
  carregando_ = anterior;
}

void TForm_Cadastro_Configuracao::AbreCadastroFcp() { AbreCadastroModal("TForm_Cadastro_Fcp_Transporte"); }

void TForm_Cadastro_Configuracao::btnCadastroFidelizacaoClick() { AbreCadastroModal("TForm_Cadastro_Fidelizacao"); }

// Opens a registered window by name and returns once it is closed, whether it was written as a
// dialog or as a plain widget.
void TForm_Cadastro_Configuracao::AbreCadastroModal(const char* nomeClasse) {
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca(nomeClasse);
  if (!entrada) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  // A QPointer turns null by itself when the widget is destroyed, which the test before the event
  // loop depends on.
  QPointer<QWidget> janela(entrada->fabrica(this));
  if (!janela) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) {
    // Takes ownership so that the dialog is freed when exec returns, or throws, and not merely
    // when this window closes.
    const std::unique_ptr<QDialog> dono(dialogo);
    dialogo->exec();
    return;
  }
  // Modal over this window until the register is closed, then freed.
  janela->setWindowFlag(Qt::Window, true);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->setAttribute(Qt::WA_DeleteOnClose, true);
  QEventLoop espera;
  // Closing deletes the widget, and its destruction ends the local loop. The connection must exist
  // before show, or an early close would go unnoticed.
  connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
  janela->show();
  // If the widget is already gone after show, its quit came before the loop began, and exec would
  // then wait for a signal that cannot come again.
  if (janela) espera.exec();
}

// The session's CNPJ comes first; the current search row serves just when the session has none.
// The text may contain punctuation, so Seguradora reduces it to digits before comparing.
std::string TForm_Cadastro_Configuracao::CnpjLogado() const {
  const auto* sistema = TSistema::Instancia();
  std::string cnpj = sistema ? sistema->EmpresaCNPJ() : std::string();
  if (cnpj.empty() && cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cnpj = cdsPesquisa.FieldByName("CNPJ").AsString();
  return cnpj;
}

}  // namespace qv::app
