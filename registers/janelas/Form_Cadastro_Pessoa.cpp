// The person window's frame, search and life cycle: the datasets and fixed lists, the search
// panel over PESQUISAPESSOA, new, edit, save and delete with the detail records.
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/PapeisPessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "core/net/LoteConsulta.h"
#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/TokenEdit.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Documentos.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/Ribbon.h"
#include "registers/Pessoa.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::Variant;
using qv::data::DataSet;
using qv::data::DataSetState;
namespace gui = qv::core::gui;

namespace pessoa_janela_detail {

using janelas::EmEdicao;
using janelas::Espera;
using janelas::ArrayDeTags;

// A dataset that is closed or only being browsed passes through untouched, so MontaItens can hand
// over its whole list of detail datasets without checking the state of each.
void Posta(DataSet& ds) {
  if (ds.Active() && EmEdicao(ds)) ds.Post();
}

}  // namespace pessoa_janela_detail

using namespace pessoa_janela_detail;

// Follows the person row: the type and the roles decide which tabs and sub-page show.
class TForm_Cadastro_Pessoa::Observador : public qv::data::DataSetObserver {
 public:
  // The observer keeps a reference to the window and holds nothing of its own; the window creates
  // it at the end of its constructor and unregisters it in its destructor.
  explicit Observador(TForm_Cadastro_Pessoa& j) : j_(j) {}
  // Compares the changed field by name: TIPOPESSOA refreshes the person type, while one of the
  // five role flags refreshes the role tabs. Changes to other columns do nothing.
  void RecordChanged(DataSet& ds, int campo) override {
    // The index is checked before it is used, since a notice may carry one that names no column.
    if (campo < 0 || campo >= ds.FieldCount()) return;
    const std::string& nome = ds.Fields(campo).FieldName();
    if (nome == "TIPOPESSOA") j_.AtualizaTipoPessoa();
    else if (nome == "CLIENTE" || nome == "FORNECEDOR" || nome == "FUNCIONARIO" || nome == "FABRICANTE" ||
             nome == "TRANSPORTADOR")
      j_.MostraAbasDosPapeis();
  }

 private:
  TForm_Cadastro_Pessoa& j_;
};

// The order matters here: the datasets get their columns first, then the lists are read, then the
// panels that use them are built. The observer comes last, so that no change made while building
// reaches handlers that work on tabs not yet there.
TForm_Cadastro_Pessoa::TForm_Cadastro_Pessoa(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Pessoa"));
  setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
  NomeClasse = "TPessoa";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODPESSOA";
  SetExibePesquisa(true);
  SetPesquisaAfterShow(false);

  // The search answers in PESQUISAPESSOA's order; REDE is read and kept hidden.
  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                     {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                     {"NOME", qv::core::ftString, 60, "Nome"},
                                     {"CNPJ", qv::core::ftString, 20, "CNPJ"},
                                     {"CPF", qv::core::ftString, 20, "CPF"},
                                     {"TELEFONE", qv::core::ftString, 15, "Telefone "},
                                     {"CELULAR", qv::core::ftString, 15, "Celular "},
                                     {"EMAIL", qv::core::ftString, 60, "E-mail"},
                                     {"REDE", qv::core::ftInteger, 0, "Rede", false},
                                     {"ATIVA", qv::core::ftString, 1, "Ativa", false},
                                     {"TIPOCLIENTE", qv::core::ftString, 1, "Cliente", false}});

  CamposDe(cdsPessoaJuridica, "TPessoaJuridica");
  // One dataset for the natural and the simplified person: the natural person's fields hold both.
  CamposDe(cdsPessoaFisica, "TPessoaFisica");
  // Both address datasets are built from the same class and so share the same columns in the same
  // order. Editando relies on that when it copies the principal address across by column index.
  CamposDe(cdsEnderecoPrincipal, "TPessoaEndereco");
  CamposDe(cdsEndereco, "TPessoaEndereco");
  CamposDe(cdsCliente, "TCliente");
  CamposDe(cdsFornecedor, "TFornecedor");
  // The password is never read back: the dataset has no field for it.
  CamposDe(cdsFuncionario, "TFuncionario", {"SENHA"});
  CamposDe(cdsPessoaTransportadora, "TPessoaTrasportador");
  CamposDe(cdsClientePrazo, "TClientePrazo");
  CriaListasFixas();
  // The window's lists and the register's tags in one request.
  auto tags = qv::core::TRegistroClasses::CriaOuGenerica("TTags");
  // The columns of cdsTags are created ahead of the shared request, which then only has to fill
  // them.
  tags->CriaCamposCDS(cdsTags, true);
  qv::core::EmUmPedido([&] {
    ComboGrid(qv::core::TClasseDeCima<PapelRota>::Cria(), cdsRota);
    // The supplier's payment terms are narrowed to the session's company; the payment forms below
    // are asked for with an empty value and no filter field.
    ComboGrid("TPrazo", cdsPrazoFornecedor, Variant(qv::core::SessaoAtiva().IDEmpresa()), "CODEMPRESA");
    ComboGrid("TFormaPagamento", cdsFormaPagamento, Variant(), "");
    tags->BDToClientDataset(cdsTags);
  });
  // NomesTags() reads cdsTags, so this model can be built only after the request above has filled
  // it.
  tokensTagPessoa = new QStringListModel(NomesTags(), this);
  // Starts empty and gets its names when the tag filter is ticked. It must exist before
  // MontaPesquisa, which hands it to the tag editor's completion.
  tokensPesquisaTags = new QStringListModel(this);

  MontaPesquisa();
  MontaAbas();
  MontaAlteracao();
  auto* alterar = Barra(1)->addButton(QStringLiteral("btnAlterarDadosMensalidadeAnuidade"),
                                      QStringLiteral("Alterar Dados Mensalidade/Anuidade"));
  connect(alterar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AlterarDadosMensalidadeAnuidade(); }); });
  observador_ = std::make_unique<Observador>(*this);
  cdsDados.AddObserver(observador_.get());
}

// The editors are child widgets, which Qt deletes in the base destructor, after this window's own
// members are gone. Observer, model and editors are therefore detached here, while the datasets
// they point to still exist.
TForm_Cadastro_Pessoa::~TForm_Cadastro_Pessoa() {
  cdsDados.RemoveObserver(observador_.get());
  // The pointer is tested because the model may not have been created.
  if (modeloAlteracao_) modeloAlteracao_->Desliga();
  gui::DesligaEditores(this);
}

// Builds a dataset's columns from the fields a registered class declares, so a field added to the
// class appears here by itself. `fora` names the fields to leave out; the dataset is created only
// once all definitions are in, and the presentation is applied to the columns that then exist.
void TForm_Cadastro_Pessoa::CamposDe(DataSet& cds, const char* classe, std::initializer_list<const char*> fora) {
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  for (const auto& c : objeto->Campos()) {
    if (std::find(fora.begin(), fora.end(), c.NomeCampo()) != fora.end()) continue;
    // Only text columns carry a size; the other types are defined with 0.
    cds.AddFieldDef(c.NomeCampo(), c.TipoCampo(), qv::data::IsTexto(c.TipoCampo()) ? c.Size() : 0);
  }
  cds.CreateDataSet();
  objeto->AplicaApresentacao(cds);
  // Required fields other than the key are marked with tag 99. FindField gives null for a field
  // left out through `fora`, hence the test on `f`.
  for (const auto& c : objeto->Campos())
    if (auto* f = cds.FindField(c.NomeCampo()); f && c.requerido() && !c.key()) f->Tag = 99;
}

// Fills the in-memory lists behind the combos. The codes are what is stored in the person's
// records, so changing one here would leave saved values without a matching text.
void TForm_Cadastro_Pessoa::CriaListasFixas() {
  auto lista = [](DataSet& ds, const char* chave, const char* texto,
                  std::initializer_list<std::pair<const char*, const char*>> itens, bool chaveInteira = false) {
    // The key column is an integer or a text of up to 2 characters, as the stored field needs; the
    // displayed text has room for 60.
    ds.AddFieldDef(chave, chaveInteira ? qv::core::ftInteger : qv::core::ftString, chaveInteira ? 0 : 2);
    ds.AddFieldDef(texto, qv::core::ftString, 60);
    ds.CreateDataSet();
    for (const auto& [k, v] : itens) {
      ds.Append();
      // Integer keys are written as text too, and the field converts them: "10" becomes the number
      // 10 for October.
      ds.FieldByName(chave).SetAsString(k);
      ds.FieldByName(texto).SetAsString(v);
      ds.Post();
    }
  };
  lista(cdsComboEstCivil, "FLAG", "VALOR",
        {{"S", "Solteiro(a)"}, {"C", "Casado(a)"}, {"D", "Divorciado(a)"}, {"V", "Viúvo(a)"}});
  lista(cdsComboSexo, "FLAG", "VALOR", {{"M", "Masculino"}, {"F", "Feminino"}});
  // Integer keys, in line with the number 0 that Inserindo puts in TIPOPROPRIETARIO for a new
  // person, which shows here as "TAC – Agregado".
  lista(cdsTipoProprietario, "CODIGO", "DESCRICAO", {{"0", "TAC – Agregado"}, {"1", "TAC – Independente"}, {"2", "Outros"}},
        true);
  lista(cdsMesesAno, "CODIGO", "MES",
        {{"1", "Janeiro"}, {"2", "Fevereiro"}, {"3", "Março"}, {"4", "Abril"}, {"5", "Maio"}, {"6", "Junho"},
         {"7", "Julho"}, {"8", "Agosto"}, {"9", "Setembro"}, {"10", "Outubro"}, {"11", "Novembro"}, {"12", "Dezembro"}},
        true);
  lista(cdsSimNao, "FLAG", "DESCRICAO", {{"S", "Sim"}, {"N", "Não"}});
  // "F" and "S" are read from different tables but edited in the same dataset, cdsPessoaFisica;
  // "J" has its own.
  lista(cdsTipoPessoa, "FLAG", "DESCRICAO", {{"J", "Jurídica"}, {"F", "Física"}, {"S", "Física Simples"}});
  // ValidaCNPJ writes these same codes: "C" when there is a state registration, otherwise "N" for
  // MG and "I" elsewhere.
  lista(cdsTipoContribuinte, "FLAG", "DESCRICAO", {{"C", "Contribuinte"}, {"N", "Não Contribuinte"}, {"I", "Isento"}});
}

// Builds the search row above the grid. Pesquisar and FiltraGeralMudou read the combos by position
// and not by text, so inserting or moving an entry means changing their indexes, prompts and
// column names as well.
void TForm_Cadastro_Pessoa::MontaPesquisa() {
  auto* painel = PainelPesquisa();
  auto* linha = new QHBoxLayout;
  cmbFiltroGeral = new QComboBox(painel);
  cmbFiltroGeral->setObjectName(QStringLiteral("cmbFiltroGeral"));
  cmbFiltroGeral->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                            QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("TELEFONE / CELULAR")});
  edtGeral = new QLineEdit(painel);
  edtGeral->setObjectName(QStringLiteral("edtGeral"));
  // The first entry is "Sem Filtro", which takes no text; FiltraGeralMudou enables the box once
  // another entry is chosen.
  edtGeral->setEnabled(false);
  janelas::Maiusculas(edtGeral);
  cmbFiltroTipo = new QComboBox(painel);
  cmbFiltroTipo->setObjectName(QStringLiteral("cmbFiltroTipo"));
  cmbFiltroTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Clientes"), QStringLiteral("Fornecedores"),
                           QStringLiteral("Funcionários"), QStringLiteral("Fabricantes"),
                           QStringLiteral("Transportadores")});
  cmbFiltroAtivoInativo = new QComboBox(painel);
  cmbFiltroAtivoInativo->setObjectName(QStringLiteral("cmbFiltroAtivoInativo"));
  cmbFiltroAtivoInativo->addItems({QStringLiteral("Todas"), QStringLiteral("Ativas"), QStringLiteral("Inativas")});
  // Index 1 is "Ativas", so a search lists only active persons until the user chooses otherwise.
  cmbFiltroAtivoInativo->setCurrentIndex(1);
  // Named so the base panel never takes it for a property filter.
  cbFiltroTags = new QCheckBox(QStringLiteral("Filtrar Tags"), painel);
  cbFiltroTags->setObjectName(QStringLiteral("cbFiltroTags"));
  tedtPesquisaTags = new QLineEdit(painel);
  tedtPesquisaTags->setObjectName(QStringLiteral("tedtPesquisaTags"));
  // Read-only until the box beside it is ticked, matching the empty suggestion list it starts
  // with.
  tedtPesquisaTags->setReadOnly(true);
  janelas::Maiusculas(tedtPesquisaTags);
  PintaTags(tedtPesquisaTags);
  linha->addWidget(cmbFiltroGeral);
  linha->addWidget(edtGeral, 2);
  linha->addWidget(new QLabel(QStringLiteral("Tipo"), painel));
  linha->addWidget(cmbFiltroTipo);
  linha->addWidget(new QLabel(QStringLiteral("Situação"), painel));
  linha->addWidget(cmbFiltroAtivoInativo);
  linha->addWidget(cbFiltroTags);
  linha->addWidget(tedtPesquisaTags, 1);
  // The row is added only when the panel's layout is a box layout; the cast gives null for another
  // kind.
  if (auto* box = qobject_cast<QBoxLayout*>(painel->layout())) box->addLayout(linha);
  connect(cmbFiltroGeral, &QComboBox::currentIndexChanged, this, [this] { FiltraGeralMudou(); });
  qv::core::gui::CompletaTokens(tedtPesquisaTags, tokensPesquisaTags, u',');
  // Unticking clears the typed tags and the suggestions, so that an old text does not come back
  // with the next tick. Ticking reloads the names from cdsTags.
  connect(cbFiltroTags, &QCheckBox::toggled, this, [this](bool marcado) {
    tedtPesquisaTags->setReadOnly(!marcado);
    if (!marcado) tedtPesquisaTags->clear();
    tokensPesquisaTags->setStringList(marcado ? NomesTags() : QStringList());
    CoresTags(tedtPesquisaTags);
  });
  // The panel above replaces the base's quick filter, which this search does not read.
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  for (auto* rotulo : FiltroRapido()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  connect(edtGeral, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  // The bar calls MaisPessoas when more rows are wanted, and is also tied to the grid below so
  // that scrolling can ask for them.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("pessoa"), QStringLiteral("pessoas"), QStringLiteral("Pessoas")},
      [this] { MaisPessoas(); });
  barraPagina_->LeAoRolar(Grid());
}

// Gives an empty list when the tags are not loaded or have no NOME column. The walk moves the
// cursor of cdsTags and leaves it at the end.
QStringList TForm_Cadastro_Pessoa::NomesTags() {
  QStringList nomes;
  if (!cdsTags.Active() || !cdsTags.FindField("NOME")) return nomes;
  for (cdsTags.First(); !cdsTags.Eof(); cdsTags.Next())
    nomes << QString::fromStdString(cdsTags.FieldByName("NOME").AsString());
  return nomes;
}

// Text and mask are both reset first, so nothing typed for one filter is carried into the next: a
// CNPJ half typed would otherwise meet the CPF mask.
void TForm_Cadastro_Pessoa::FiltraGeralMudou() {
  edtGeral->clear();
  edtGeral->setInputMask(QString());
  const int i = cmbFiltroGeral->currentIndex();
  edtGeral->setEnabled(i != 0);
  // Index 3 is CNPJ and 4 is CPF. With a mask set, an empty box still returns the separators, for
  // example "..-" for the CPF, which is why Pesquisar strips the mask before it tests for empty
  // text.
  if (i == 3) edtGeral->setInputMask(qv::ui::translateEditMask(QString::fromLatin1(qv::text::kMascaraEdicaoCNPJ)).mask);
  if (i == 4) edtGeral->setInputMask(QStringLiteral("999.999.999-99;_"));
  if (i != 0) edtGeral->setFocus();
}

namespace {
// A search shows this many persons at once, the rest a page at a time as the user asks.
constexpr int kPessoasPorPagina = 500;
}  // namespace

bool TForm_Cadastro_Pessoa::Pesquisar() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  // Brings up the search tab, then builds the query from either the key of the person just saved
  // or the panel's filters, and reads the first page. Refusals are thrown before the query is run,
  // so the rows already in the grid stay as they were.
  ExibeAbaPesquisa(true);
  // A search refused below leaves nothing to read on.
  consultaPesquisa_.reset();
  Espera espera("Pesquisando Pessoa.");
  auto consulta = std::make_unique<qv::reports::TConsulta>();
  auto& q = *consulta;
  // After a save the search looks for that one person and ignores the whole panel, including
  // "Ativas"; a person just made inactive is therefore still shown. The network and exclusion
  // filters below apply in both cases.
  if (chaveSalva_ != 0) {
    q.SetFiltroView("CODIGO", ftInteger, qv::core::tcIgual, Variant(chaveSalva_));
  } else {
    const std::string texto = edtGeral->text().trimmed().toStdString();
    // A bare mask is no text.
    const bool vazio = qv::core::API::RemoveMascara(texto).empty();
    const int geral = cmbFiltroGeral->currentIndex();
    // Indexed by the position in cmbFiltroGeral; the first entry is never shown, since a search
    // without filter asks for no text.
    static const char* const kPedidos[] = {"", "Digite o código da pessoa!", "Digite o nome da pessoa!",
                                           "Digite o CNPJ da pessoa!", "Digite o CPF da pessoa!",
                                           "Digite o telefone ou celular da pessoa!"};
    if (geral > 0 && vazio) throw AppError("Atenção", kPedidos[geral]);
    switch (geral) {
      case 1: {
        // ParseInteiro gives no value for text that is not a number, and this is told to the user
        // instead of being sent to the server.
        const auto codigo = qv::data::ParseInteiro(texto);
        if (!codigo) throw AppError("Atenção", "O código da pessoa deve ser um número!");
        // The code the user knows is CODIGOEXTERNO, the column shown as "Código"; CODIGO is the
        // internal key and stays hidden in the grid.
        q.SetFiltroView("CODIGOEXTERNO", ftInteger, qv::core::tcIgual, Variant(*codigo));
        break;
      }
      case 2:
        // The name and phone searches look a part up by its trigrams, which a shorter text lacks.
        if (QString::fromStdString(texto).size() < qv::reports::TConsulta::kMinimoContem)
          throw AppError("Atenção", "Digite pelo menos 3 letras do nome da pessoa!");
        q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "NOMES", texto);
        break;
      // The text is put into the formatted shape before comparing, because the filter asks for an
      // exact match.
      case 3: q.SetFiltroView("CNPJ", ftString, qv::core::tcIgual, qv::text::FormatarCNPJ(texto)); break;
      case 4: q.SetFiltroView("CPF", ftString, qv::core::tcIgual, texto); break;
      case 5: {
        // Only spaces are removed, so the punctuation typed in a phone stays in the search and
        // counts towards the minimum length.
        const std::string telefone = qv::core::API::RemoveCaracter(texto, " ");
        if (QString::fromStdString(telefone).size() < qv::reports::TConsulta::kMinimoContem)
          throw AppError("Atenção", "Digite pelo menos 3 dígitos do telefone ou celular da pessoa!");
        q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "TELEFONES", telefone);
        break;
      }
      default: break;
    }
    static const char* const kTipos[] = {"", "TIPOCLIENTE", "TIPOFORNECEDOR", "TIPOFUNCIONARIO", "TIPOFABRICANTE",
                                         "TIPOTRANSPORTADOR"};
    if (const int tipo = cmbFiltroTipo->currentIndex(); tipo > 0)
      q.SetFiltroView(kTipos[tipo], ftString, qv::core::tcIgual, "S");
    // Position 1 becomes "S" and 2 becomes "N"; at 0 both active and inactive persons are
    // returned.
    if (const int ativa = cmbFiltroAtivoInativo->currentIndex(); ativa > 0)
      q.SetFiltroView("ATIVA", ftString, qv::core::tcIgual, ativa == 1 ? "S" : "N");
    if (cbFiltroTags->isChecked()) {
      const std::string tags = tedtPesquisaTags->text().trimmed().toStdString();
      if (tags.empty()) throw AppError("Atenção", "Digite o nome das tags!");
      // The view keeps a person's tags in one comma-separated text, which is split into an array
      // so that whole tags are compared: looking for "VIP" does not match "VIPS".
      q.SetFiltroView("string_to_array(Tags, ',')", ftString, qv::core::tcinArray, ArrayDeTags(tags));
    }
  }
  q.SetFiltroView("REDE", ftInteger, qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  q.SetFiltroView("EXCLUIDO", ftString, qv::core::tcDiferente, "S");
  // The position must go back to the start before a new query, or the first page would continue
  // from where the previous search stopped.
  posicaoPagina_.Reinicia();
  const auto total = q.PaginaPessoa(cdsPesquisa, kPessoasPorPagina, posicaoPagina_);
  // The query is kept only once its first page has arrived. If the read throws, consultaPesquisa_
  // stays null and MaisPessoas has nothing to continue.
  consultaPesquisa_ = std::move(consulta);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  // The saved key serves one search only; the next one goes back to the panel's filters. It is
  // cleared after the read, so a failed read leaves it for another try.
  chaveSalva_ = 0;
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Pessoa::MaisPessoas() {
  // Stops when no search succeeded or when all rows are in the grid. With an exact total of 1200,
  // pages bring the count to 500, 1000 and 1200, and the next call returns here. A partial total
  // is no proof of the end, so reading goes on even when the count has reached it.
  if (!consultaPesquisa_ || !cdsPesquisa.Active() ||
      (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  // The next page is read into a dataset of its own and then appended, which keeps the rows
  // already shown.
  DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    Espera espera("Pesquisando Pessoa.");
    // The same query and position as the first page are used, so the filters are those of the
    // search that filled the grid, even if the panel has been changed since.
    const auto total = consultaPesquisa_->PaginaPessoa(pagina, kPessoasPorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

QString TForm_Cadastro_Pessoa::TextoPagina() const { return barraPagina_->Texto(); }

// ---------------------------------------------------------------- new, edit

void TForm_Cadastro_Pessoa::EsvaziaDetalhes() {
  // Clears what belongs to the previous person before another is opened, added or deleted. Without
  // it, details of one person could be saved with the next, since a role's dataset is read only
  // when its flag is set.
  for (DataSet* ds : {&cdsPessoaJuridica, &cdsPessoaFisica, &cdsEnderecoPrincipal, &cdsEndereco, &cdsCliente,
                      &cdsFornecedor, &cdsFuncionario, &cdsPessoaTransportadora, &cdsClientePrazo}) {
    // A row still in edit is cancelled first, so the dataset is emptied from a settled state.
    if (EmEdicao(*ds)) ds->Cancel();
    ds->EmptyDataSet();
  }
  // The password box is not bound to a dataset column, so emptying cdsFuncionario would leave the
  // typed text behind.
  edtSenha->clear();
  IncluindoPrazo = false;
  MostraEdicaoEndereco(false);
  MostraEdicaoPrazo(false);
}

// Gives an empty dataset one blank row and opens it, so that bound editors have something to write
// to. A dataset with rows, or already in edit, is left as it is. Posting before the edit makes the
// blank a stored row instead of a pending insertion.
void TForm_Cadastro_Pessoa::LinhaVazia(DataSet& cds) {
  if (!cds.IsEmpty() || EmEdicao(cds)) return;
  cds.Append();
  cds.Post();
  cds.Edit();
}

void TForm_Cadastro_Pessoa::Novo() {
  // Runs ahead of the base's Novo, so the blank rows Inserindo adds are not wiped afterwards.
  EsvaziaDetalhes();
  TForm_heranca_cadastro_Ribbon::Novo();
}

void TForm_Cadastro_Pessoa::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // A new person has no type it was opened with; left over from the person before, it would be
  // compared in MontaItens.
  tipoPessoaAberto_.clear();
  // The delivery addresses and the client's payment terms are missing here on purpose: they are
  // lists, and a blank row would count as an entry.
  for (DataSet* ds : {&cdsPessoaJuridica, &cdsPessoaFisica, &cdsEnderecoPrincipal, &cdsCliente, &cdsFornecedor,
                      &cdsFuncionario, &cdsPessoaTransportadora})
    LinhaVazia(*ds);
  // A new person starts as a company, active and without roles; MontaItens saves a role's record
  // only where its flag is "S".
  cdsDados.FieldByName("TIPOPESSOA").SetAsString("J");
  cdsDados.FieldByName("DATAINCLUSAO").SetValue(Variant(qv::data::Date::Hoje()));
  cdsDados.FieldByName("ATIVA").SetAsString("S");
  for (const char* papel : {"CLIENTE", "FORNECEDOR", "FUNCIONARIO", "FABRICANTE", "TRANSPORTADOR"})
    cdsDados.FieldByName(papel).SetAsString("N");
  cdsPessoaTransportadora.FieldByName("TIPOPROPRIETARIO").SetValue(Variant(0));
  cxPageControl4->setCurrentIndex(0);
  for (const char* caixa : {"cbCliente", "cbFuncionario"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(caixa))) w->setEnabled(true);
  findChild<QWidget*>(QStringLiteral("btnAtualizarCnpj"))->setEnabled(false);
  MostraAbasDosPapeis();
  AtualizaTipoPessoa();
}

bool TForm_Cadastro_Pessoa::AntesDeEditar() {
  EsvaziaDetalhes();
  return true;
}

// The base edit, with a person read whatever its activity: inactive persons are opened too.
void TForm_Cadastro_Pessoa::Editar() {
  // The details are emptied before the person is read, and an empty or closed search, or one
  // without a current row, ends quietly with no message.
  if (!AntesDeEditar()) throw SilentAbort();
  Espera espera("Obtendo dados, aguarde...");
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw SilentAbort();
  EditaPessoa(cdsPesquisa.FieldByName("CODIGO").AsString());
}

// Opened by its key, as from the search: an inactive person too.
void TForm_Cadastro_Pessoa::EditandoAposPesquisar(std::string_view chave) {
  if (!AntesDeEditar()) throw SilentAbort();
  Espera espera("Obtendo dados, aguarde...");
  EditaPessoa(std::string(chave));
}

// Shared by both ways of opening a person. The steps depend on each other: the row is read,
// Incluindo turned off and the row put in edit, then DepoisDeDeEditar reads the details, and
// Editando snapshots them and prepares the editors.
void TForm_Cadastro_Pessoa::EditaPessoa(const std::string& chave) {
  auto pessoa = std::make_unique<TPessoa>();
  pessoa->FiltroAtivo = false;
  PreparaDados(*pessoa);
  if (!pessoa->Read(cdsDados, chave)) throw AppError("Registro não localizado", chave);
  // The object is handed over only after the read succeeded, so a key that is not found leaves
  // ObjetoEdit as it was.
  ObjetoEdit = std::move(pessoa);
  Incluindo = false;
  cdsDados.Edit();
  DepoisDeDeEditar();
  Editando();
}

void TForm_Cadastro_Pessoa::LeDetalhes(std::int64_t chave) {
  const Variant k(chave);
  // Filters by the person's key in CODPESSOA unless the caller names another field and value, as
  // the payment terms do.
  auto le = [&](const char* classe, DataSet& ds, const char* prop = "CODPESSOA", Variant valor = {}) {
    auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    objeto->SetFiltro(prop, qv::core::tcIgual, valor.IsEmpty() ? k : valor);
    objeto->BDToClientDataset(ds);
  };
  // An empty type falls to the company branch, the same default DepoisDeDeEditar then writes into
  // the field.
  const std::string tipo = cdsDados.FieldByName("TIPOPESSOA").AsString();
  if (tipo == "F") le("TPessoaFisica", cdsPessoaFisica);
  else if (tipo == "S") le("TPessoaFisicaSimples", cdsPessoaFisica);
  else le("TPessoaJuridica", cdsPessoaJuridica);
  if (cdsDados.FieldByName("CLIENTE").AsString() == "S") le("TCliente", cdsCliente);
  if (cdsDados.FieldByName("TRANSPORTADOR").AsString() == "S") le("TPessoaTrasportador", cdsPessoaTransportadora);
  if (cdsDados.FieldByName("FORNECEDOR").AsString() == "S") le("TFornecedor", cdsFornecedor);
  if (cdsDados.FieldByName("FUNCIONARIO").AsString() == "S") le("TFuncionario", cdsFuncionario);
  le("TPessoaEndereco", cdsEndereco);
  // Payment terms hang on the client record's own key, not on the person's, so this must follow
  // the read of TCliente; a person without a client record has none to read.
  if (!cdsCliente.IsEmpty()) le("TClientePrazo", cdsClientePrazo, "CODCLIENTE", cdsCliente.FieldByName("CODIGO").Value());
}

bool TForm_Cadastro_Pessoa::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  // Details are read only for a person that exists; a new one gets blank rows from Inserindo
  // instead.
  if (!Incluindo) {
    LeDetalhes(cdsDados.FieldByName("CODIGO").AsInteger());
    if (cdsDados.FieldByName("TIPOPESSOA").AsString().empty()) cdsDados.FieldByName("TIPOPESSOA").SetAsString("J");
    // Remembered so that MontaItens can tell whether the user has since moved the person between
    // "F" and "S".
    tipoPessoaAberto_ = cdsDados.FieldByName("TIPOPESSOA").AsString();
  }
  cxPageControl4->setCurrentIndex(0);
  return r;
}

void TForm_Cadastro_Pessoa::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  auto& pessoa = static_cast<TPessoa&>(*ObjetoEdit);
  // The old items must be taken now, while the datasets hold exactly what was read. Further down
  // the principal address changes dataset and blank rows are added, and neither should pass for
  // saved data.
  pessoa.LimpaItensOld();
  pessoa.ItensOldCliente.clear();
  const std::string tipo = cdsDados.FieldByName("TIPOPESSOA").AsString();
  if (tipo == "F") pessoa.preencheItensOld("TPessoaFisica", cdsPessoaFisica);
  else if (tipo == "S") pessoa.preencheItensOld("TPessoaFisicaSimples", cdsPessoaFisica);
  else pessoa.preencheItensOld("TPessoaJuridica", cdsPessoaJuridica);
  pessoa.preencheItensOld("TPessoaEndereco", cdsEndereco);
  pessoa.preencheItensOld("TFornecedor", cdsFornecedor);
  pessoa.preencheItensOld("TFuncionario", cdsFuncionario);
  pessoa.preencheItensOld("TPessoaTrasportador", cdsPessoaTransportadora);
  pessoa.preencheItensOldCliente(cdsCliente, {ObjetosDasLinhas("TClientePrazo", cdsClientePrazo, true)});

  // The principal address leaves the delivery list for its own editors.
  if (cdsEndereco.Locate("ENDERECOPRINCIPAL", {Variant(true)})) {
    cdsEnderecoPrincipal.Append();
    for (int i = 0; i < cdsEndereco.FieldCount(); ++i)
      cdsEnderecoPrincipal.Fields(i).SetValue(cdsEndereco.Fields(i).Value());
    cdsEnderecoPrincipal.Post();
    // Removed from the list because MontaItens joins both datasets again; left in place, the
    // principal address would be sent twice.
    cdsEndereco.Delete();
  }
  for (DataSet* ds : {&cdsPessoaJuridica, &cdsPessoaFisica, &cdsEnderecoPrincipal, &cdsCliente, &cdsFornecedor,
                      &cdsFuncionario, &cdsPessoaTransportadora}) {
    // A role the person does not have yet gets a blank row, ready if its flag is ticked; existing
    // rows are simply opened.
    if (ds->IsEmpty()) LinhaVazia(*ds);
    else ds->Edit();
  }
  MostraAbasDosPapeis();
  AtualizaTipoPessoa();
}

// The key of the saved person makes the next Pesquisar show just that row.
void TForm_Cadastro_Pessoa::DepoisDeComitar() { chaveSalva_ = ValorCampoChaveMasterEmEdicao; }

bool TForm_Cadastro_Pessoa::VerificaPermissaoAlteracao() {
  const std::string nome = objectName().toStdString();
  // Either permission is enough to go on, so a user who may only view data is let through here;
  // the notice appears when both are missing.
  if (gui::VerificaPermissao(nome, "Alterar", false) || gui::VerificaPermissao(nome, "Visualizar Dados", false))
    return true;
  gui::API::Mensagem("Este Usuário não tem permissão para Alterar!", qv::core::TmAviso);
  return false;
}

// ---------------------------------------------------------------- save

void TForm_Cadastro_Pessoa::MontaItens(bool insercao) {
  // Turns the datasets into the object's list of items. Pending detail edits are posted first,
  // because the checks and the item lists read the stored rows.
  for (DataSet* ds : {&cdsPessoaJuridica, &cdsPessoaFisica, &cdsEnderecoPrincipal, &cdsEndereco, &cdsCliente,
                      &cdsFornecedor, &cdsFuncionario, &cdsPessoaTransportadora, &cdsClientePrazo})
    Posta(*ds);
  // The checks come before the person's own row is posted, so a refusal leaves it in edit for
  // correction. ValidaDados runs only if the dates pass.
  if (!ValidaDatas(cdsDados.FieldByName("TIPOPESSOA").AsString()) || !ValidaDados()) throw SilentAbort();
  Posta(cdsDados);
  ObjetoEdit->ClientDatasetToObjeto(cdsDados);
  auto& pessoa = static_cast<TPessoa&>(*ObjetoEdit);
  // Starts from an empty list, so a save tried again after a failure does not add the same items
  // twice.
  pessoa.LimpaItens();

  const std::string tipo = cdsDados.FieldByName("TIPOPESSOA").AsString();
  if (tipo == "J") {
    pessoa.preencheItens("TPessoaJuridica", cdsPessoaJuridica);
  } else {
    // Moving between the natural and the simplified person moves the row to the other table.
    if (!insercao && !tipoPessoaAberto_.empty() && tipoPessoaAberto_ != tipo && !cdsPessoaFisica.IsEmpty()) {
      // Opened as "F" and saved as "S", for example, the row still carries its key from the first
      // table. Clearing CODIGO sends it as a new record to the other one.
      cdsPessoaFisica.Edit();
      cdsPessoaFisica.FieldByName("CODIGO").Clear();
      cdsPessoaFisica.Post();
    }
    pessoa.preencheItens(tipo == "F" ? "TPessoaFisica" : "TPessoaFisicaSimples", cdsPessoaFisica);
  }
  // The principal address with the delivery addresses, as one list.
  if (!cdsEnderecoPrincipal.IsEmpty()) {
    // Description and flag are written again at each save, so the address in this dataset goes out
    // as the principal one whatever was edited.
    cdsEnderecoPrincipal.Edit();
    cdsEnderecoPrincipal.FieldByName("DESCRICAO").SetAsString("PRINCIPAL");
    cdsEnderecoPrincipal.FieldByName("ENDERECOPRINCIPAL").SetValue(Variant(true));
    cdsEnderecoPrincipal.Post();
    pessoa.preencheItens("TPessoaEndereco", cdsEnderecoPrincipal);
  }
  pessoa.preencheItens("TPessoaEndereco", cdsEndereco);
  auto papel = [&](const char* flag) { return cdsDados.FieldByName(flag).AsString() == "S"; };
  if (papel("FORNECEDOR")) pessoa.preencheItens("TFornecedor", cdsFornecedor);
  if (papel("FUNCIONARIO")) {
    // The count before adding is the index of the item about to be added: with 3 items present,
    // the employee becomes GetItens(3). If the dataset adds no item, the count stays the same and
    // the password is skipped.
    const auto antes = pessoa.GetItensCount();
    pessoa.preencheItens("TFuncionario", cdsFuncionario);
    // The password is sent only when one was typed; an empty box leaves SENHA out of the item.
    const std::string senha = edtSenha->text().toStdString();
    if (pessoa.GetItensCount() > antes && !senha.empty()) pessoa.GetItens(antes)->SetCampo("SENHA", senha);
  }
  if (papel("TRANSPORTADOR")) pessoa.preencheItens("TPessoaTrasportador", cdsPessoaTransportadora);
  if (papel("CLIENTE")) {
    LinhaVazia(cdsCliente);
    // A blank row just made by LinhaVazia is still in edit and has to be posted before it is
    // turned into an item. CREDITOILIMITADO becomes "S" only when it has no value, so a stored "N"
    // is kept.
    if (EmEdicao(cdsCliente) || cdsCliente.FieldByName("CREDITOILIMITADO").IsNull()) {
      if (!EmEdicao(cdsCliente)) cdsCliente.Edit();
      if (cdsCliente.FieldByName("CREDITOILIMITADO").IsNull()) cdsCliente.FieldByName("CREDITOILIMITADO").SetAsString("S");
      cdsCliente.Post();
    }
    // The payment terms travel inside the client item, since they belong to the client record and
    // not directly to the person.
    pessoa.preencheItensCliente("TCliente", cdsCliente, {ObjetosDasLinhas("TClientePrazo", cdsClientePrazo)});
  } else {
    // Items of another role kept in ItensOldCliente must not be deleted by omission when the box is
    // read-only; a saved client cannot be unticked here.
  }
}

// The flag matters only for the change of person type: a new person has no row in another table to
// move.
void TForm_Cadastro_Pessoa::InsereItem() { MontaItens(true); }

void TForm_Cadastro_Pessoa::AlteraItem() { MontaItens(false); }

// ---------------------------------------------------------------- delete

bool TForm_Cadastro_Pessoa::Excluir() {
  // Empties the details, asks for confirmation, and deletes the person under the grid's cursor.
  // Returns true only if the person was found and Apagar reported success.
  EsvaziaDetalhes();
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  if (!gui::API::Mensagem("Confirma Exclusão?", qv::core::TmConfirma)) return false;
  bool apagou = false;
  {
    SetStatus(QStringLiteral("Excluindo"));
    Espera espera("Excluindo pessoa, aguarde...");
    // The error is held back so that the list can be refreshed and the status reset by Pesquisar
    // first; it is thrown again afterwards.
    std::exception_ptr erro;
    try {
      // A person object of its own is used, so ObjetoEdit is not touched. With FiltroAtivo off,
      // inactive persons can be deleted too.
      TPessoa pessoa;
      pessoa.FiltroAtivo = false;
      if (pessoa.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) apagou = pessoa.Apagar();
    } catch (const std::exception& e) {
      // A person that documents point at is refused by the database: say so, with its reason.
      erro = std::make_exception_ptr(AppError("Registro já utilizado, não é possível excluir esse registro", e.what()));
    }
    Pesquisar();
    if (erro) std::rethrow_exception(erro);
  }
  return apagou;
}

}  // namespace qv::registers
