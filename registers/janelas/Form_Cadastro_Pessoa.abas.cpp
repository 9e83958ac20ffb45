// The person window's data tabs: the person with its principal address and identity sub-page by
// type, the delivery addresses, the client, supplier, employee and carrier records and the tags;
// the tabs follow the type and the roles.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <tuple>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/TokenEdit.h"
#include "platform/data/DataSetVivo.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace abas_detail {

// Positions of the tabs in cxPageControl4, which must equal the order in which MontaAbas adds
// them: the delivery addresses are second, so 1, and the personal documents last, so 7. A tab
// inserted in between shifts the later ones, and the code that shows and hides tabs would then act
// on the wrong pages.
constexpr int kAbaPessoa = 0, kAbaEndereco = 1, kAbaCliente = 2, kAbaFornecedor = 3, kAbaFuncionario = 4,
              kAbaTransportadora = 5, kAbaTags = 6, kAbaDocumentos = 7;

// Lets only the given characters be typed or pasted; Enter, Escape and backspace are keys, not
// text, so they keep working.
QLineEdit* SoAceita(QLineEdit* editor, const QString& caracteres) {
  // The argument has to be a single character class: "[0-9]" becomes "[0-9]*", and the validator
  // matches it against the whole text. An empty box therefore passes, and "12A" is refused at the
  // "A". The editor is the validator's parent and deletes it.
  editor->setValidator(new QRegularExpressionValidator(QRegularExpression(caracteres + u'*'), editor));
  return editor;
}
const QString kDigitos = QStringLiteral("[0-9]");

// Builds a form of bound editors: one line per field, two per row.
class Formulario {
 public:
  // Installs a new grid layout on the page, which must not have a layout yet.
  explicit Formulario(QWidget* pagina) : Formulario(new QGridLayout(pagina)) {}
  // Takes a grid that already sits inside another layout, as the person's page needs for its two
  // blocks with the identity between them.
  explicit Formulario(QGridLayout* grade) : grade_(grade) {
    // Labels go to columns 0 and 2 and editors to 1 and 3; only the editors share the spare width.
    grade_->setColumnStretch(1, 1);
    grade_->setColumnStretch(3, 1);
    // Rows close enough for the person's page, identity and address, to show whole at 1024x640.
    grade_->setVerticalSpacing(3);
  }

  // Creates the editor, binds it to the field and puts it in the next free cell. The object name
  // matters beyond the screen, as AtualizaTipoPessoa finds editors by it. The read-only flag
  // reaches only editors derived from QLineEdit; for other kinds it is ignored without a warning.
  template <class E>
  E* Campo(const char* nome, const char* legenda, DataSet& ds, const char* campo, bool somenteLeitura = false) {
    auto* e = new E;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&ds, campo);
    if constexpr (std::is_base_of_v<QLineEdit, E>) e->setReadOnly(somenteLeitura);
    Coloca(legenda, e);
    return e;
  }
  gui::DbLookupCombo* Lista(const char* nome, const char* legenda, DataSet& ds, const char* campo, DataSet& lista,
                            const char* chave, const char* texto) {
    auto* e = new gui::DbLookupCombo;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetLookup(&lista, chave, texto);
    e->SetDataBinding(&ds, campo);
    Coloca(legenda, e);
    return e;
  }
  // The check box carries its own caption, so the label cell beside it stays empty.
  gui::DbCheckBox* Marca(const char* nome, const char* legenda, DataSet& ds, const char* campo) {
    auto* e = new gui::DbCheckBox(QString::fromUtf8(legenda));
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&ds, campo);
    Coloca(nullptr, e);
    return e;
  }
  // Fills the grid from left to right, two pairs per row. The third widget (n_ = 2) goes to row 1
  // with its label in column 0 and itself in column 1; the fourth (n_ = 3) to the same row, in
  // columns 2 and 3. A null caption adds no label but still uses up the pair.
  void Coloca(const char* legenda, QWidget* w) {
    const int linha = n_ / 2, coluna = (n_ % 2) * 2;
    if (legenda) grade_->addWidget(new QLabel(QString::fromUtf8(legenda)), linha, coluna);
    grade_->addWidget(w, linha, coluna + 1);
    ++n_;
  }
  // Gives the spare height to a row below the last used one, so the fields stay together at the
  // top. With 7 widgets, rows 0 to 3 are used and row 4 stretches. To be called after the last
  // field, since it depends on the count.
  void Fim() { grade_->setRowStretch(n_ / 2 + 1, 1); }

 private:
  // Not owned: the page or the outer layout deletes the grid, so the builder can be a local
  // variable that ends with the method.
  QGridLayout* grade_;
  int n_ = 0;
};

// A tab whose content scrolls, so the window fits small screens.
QWidget* Pagina(QTabWidget* abas, const char* nome, const char* titulo) {
  // The tab's own widget is the scroll area and the named page is inside it. Looking the returned
  // page up with indexOf on the tab widget would find nothing, which is why the tabs are addressed
  // by their kAba constants.
  auto* rolagem = new QScrollArea;
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* p = new QWidget;
  p->setObjectName(QString::fromLatin1(nome));
  rolagem->setWidget(p);
  abas->addTab(rolagem, QString::fromUtf8(titulo));
  // Returned without a layout, so that the caller can install its own.
  return p;
}

// A foreign address's postal code ("10118" of New York) is no CEP: its box takes it as typed, without the
// CEP's mask, as the NF-e writes none; an address in Brazil (or of no country yet) keeps the mask.
class MascaraCepDoPais : public qv::data::DataSetObserver {
 public:
  // Registers its own address with the dataset, so it has to stay in place for as long as it
  // observes; the window holds it through a unique_ptr in mascarasCep_.
  MascaraCepDoPais(DataSet& ds, gui::DbControl* editor) : ds_(ds), editor_(editor) { ds.AddObserver(this); }
  ~MascaraCepDoPais() override { qv::data::SoltaObservador(ds_, *this); }
  // A copy would not be registered with the dataset, yet its destructor would try to release it.
  MascaraCepDoPais(const MascaraCepDoPais&) = delete;
  MascaraCepDoPais& operator=(const MascaraCepDoPais&) = delete;
  // The country can change by typing, by moving to another row or by a reload, so all three
  // notices lead to the same adjustment.
  void DataSetChanged(DataSet& d) override { Ajusta(d); }
  void RecordChanged(DataSet& d, int) override { Ajusta(d); }
  void Scrolled(DataSet& d) override { Ajusta(d); }

 private:
  // Chooses the mask from the row's country: none yet (null or 0) or 1058 gets the CEP's mask,
  // another code such as 100 gets none. A dataset without both fields is left alone.
  void Ajusta(DataSet& d) {
    auto* cep = d.FindField("CEP");
    const auto* pais = d.FindField("CODPAIS");
    if (!cep || !pais) return;
    // The field holds the only copy of the mask, and a foreign address empties it. It is
    // remembered here before that happens, or the next address in Brazil would have no mask to
    // return to.
    if (!cep->EditMask.empty()) mascara_ = cep->EditMask;
    const auto codigo = pais->IsNull() ? 0 : pais->AsInteger();
    const std::string mascara = codigo == 0 || codigo == 1058 ? mascara_ : std::string();
    // Stops when nothing changes, so the editor is not redrawn at each notice, including those
    // that a redraw might cause.
    if (cep->EditMask == mascara) return;
    cep->EditMask = mascara;
    if (editor_) editor_->Atualiza();
  }
  DataSet& ds_;
  gui::DbControl* editor_;
  std::string mascara_;
};

}  // namespace abas_detail

using namespace abas_detail;
using gui::DbCheckBox;
using gui::DbDateEdit;
using gui::DbEdit;
using gui::DbMemo;
using gui::DbNumberEdit;

// Runs once, before AtualizaTipoPessoa and MostraAbasDosPapeis, which use the tab control and the
// type's sub-pages created here. The fields of cdsEndereco must exist by then, as their captions
// are set below. Tabs are added in the order of the kAba constants.
void TForm_Cadastro_Pessoa::MontaAbas() {
  auto* raiz = new QVBoxLayout(PaginaDados());
  cxPageControl4 = new QTabWidget;
  cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
  raiz->addWidget(cxPageControl4);

  // ---- Pessoa ----
  auto* pessoa = Pagina(cxPageControl4, "tsPessoa", "Pessoa");
  auto* vp = new QVBoxLayout(pessoa);
  vp->setSpacing(2);
  auto* gp = new QGridLayout;
  vp->addLayout(gp);
  Formulario f(gp);
  f.Campo<DbEdit>("edtCodigo", "Código", cdsDados, "CODIGOEXTERNO", true);
  // Made read-only on the editor itself, because Campo passes its flag on only to editors derived
  // from QLineEdit.
  f.Campo<DbDateEdit>("edtDataInclusao", "Data da Inclusão", cdsDados, "DATAINCLUSAO")->setReadOnly(true);
  janelas::Maiusculas(f.Campo<DbEdit>("edtNome", "Nome", cdsDados, "NOME"));
  f.Lista("cmbTipoPessoa", "Tipo", cdsDados, "TIPOPESSOA", cdsTipoPessoa, "FLAG", "DESCRICAO");
  auto* papeis = new QHBoxLayout;
  // The five roles share one cell of the form, where Marca would give each its own. Four of them
  // open a tab in MostraAbasDosPapeis; the manufacturer has none.
  for (auto [nome, legenda, campo] : {std::tuple{"cbCliente", "Cliente", "CLIENTE"},
                                      {"cbFornecedor", "Fornecedor", "FORNECEDOR"},
                                      {"cbFuncionario", "Funcionário", "FUNCIONARIO"},
                                      {"cbFabricante", "Fabricante", "FABRICANTE"},
                                      {"cbTransportador", "Transportador", "TRANSPORTADOR"}}) {
    auto* m = new DbCheckBox(QString::fromUtf8(legenda));
    m->setObjectName(QString::fromLatin1(nome));
    m->SetDataBinding(&cdsDados, campo);
    papeis->addWidget(m);
  }
  auto* papeisW = new QWidget;
  papeisW->setLayout(papeis);
  f.Coloca("Papéis", papeisW);
  f.Lista("cmbAtivo", "Ativo", cdsDados, "ATIVA", cdsSimNao, "FLAG", "DESCRICAO");
  f.Campo<DbNumberEdit>("edtCreditoUso", "Crédito Uso", cdsDados, "CREDITOUSO", true)
      ->setToolTip(QStringLiteral("Valor de crédito de recebimentos acima do valor do título ou recebimento em vendas "
                                  "acima do valor da compra"));

  // The identity sub-page of the person's type comes right under the type, its tax registration and
  // contributor type first: they are what a first sale's note needs, and they show on the smallest
  // screen without scrolling. The address and contacts follow.
  paginasTipo_ = new QStackedWidget;
  // The order of the sub-pages is fixed: the company's is added first (index 0) and the
  // individual's second (index 1), the numbers AtualizaTipoPessoa uses.
  paginasTipo_->setObjectName(QStringLiteral("cxPageControlTipo"));
  vp->addWidget(paginasTipo_);
  auto* gEndereco = new QGridLayout;
  vp->addLayout(gEndereco);
  vp->addStretch(1);
  auto* juridica = new QWidget;
  juridica->setObjectName(QStringLiteral("tsJuridica"));
  Formulario fj(juridica);
  auto* cnpj = fj.Campo<DbEdit>("edtCNPJ", "CNPJ", cdsPessoaJuridica, "CNPJ");
  // Enter validates only while the company's row is being edited, so pressing it when just reading
  // a record does nothing. The button below calls the same method with true and without that
  // condition.
  connect(cnpj, &QLineEdit::returnPressed, this, [this] {
    if (janelas::EmEdicao(cdsPessoaJuridica)) qv::ui::guarded([this] { ValidaCNPJ(false); });
  });
  auto* atualizar = new QPushButton(QStringLiteral("Atualizar"));
  atualizar->setObjectName(QStringLiteral("btnAtualizarCnpj"));
  connect(atualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ValidaCNPJ(true); }); });
  fj.Coloca(nullptr, atualizar);
  // Digits and dots only: "12.345" can be typed, while letters, dashes and slashes cannot.
  SoAceita(fj.Campo<DbEdit>("edtIEJuridica", "Inscrição Estadual", cdsPessoaJuridica, "INSCRICAOESTADUAL"),
           QStringLiteral("[0-9.]"));
  fj.Lista("cmbTipoContribuinteJuridica", "Tipo de contribuinte", cdsPessoaJuridica, "TIPOCONTRIBUINTE",
           cdsTipoContribuinte, "FLAG", "DESCRICAO");
  janelas::Maiusculas(fj.Campo<DbEdit>("edtRazaoSocial", "Razão Social", cdsPessoaJuridica, "RAZAOSOCIAL"));
  janelas::Maiusculas(fj.Campo<DbEdit>("edtContato", "Contato", cdsPessoaJuridica, "CONTATO"));
  fj.Campo<DbEdit>("edtSuframa", "Suframa", cdsPessoaJuridica, "SUFRAMA");
  fj.Campo<DbEdit>("edtIM", "Inscrição Municipal", cdsPessoaJuridica, "INSCRICAOMUNICIPAL");
  fj.Fim();
  paginasTipo_->addWidget(juridica);
  auto* fisica = new QWidget;
  fisica->setObjectName(QStringLiteral("tsFisica"));
  Formulario ff(fisica);
  ff.Campo<DbEdit>("edtCPF", "CPF", cdsPessoaFisica, "CPF");
  ff.Campo<DbEdit>("edtIEFisica", "Insc. Prod. Rural", cdsPessoaFisica, "INSCRICAOESTADUAL");
  ff.Lista("cmbTipoContribuinteFisica", "Tipo de contribuinte", cdsPessoaFisica, "TIPOCONTRIBUINTE",
           cdsTipoContribuinte, "FLAG", "DESCRICAO");
  ff.Campo<DbEdit>("edtRG", "RG", cdsPessoaFisica, "REGISTROGERAL");
  ff.Campo<DbEdit>("edtOrgaoRG", "Órgão Emissor", cdsPessoaFisica, "ORGAORG")
      ->setToolTip(QStringLiteral("Órgão emissor do documento de identificação (RG)"));
  ff.Campo<DbDateEdit>("edtDataRG", "Data Emissão", cdsPessoaFisica, "DATARG");
  ff.Campo<DbDateEdit>("edtNascimento", "Nasc.", cdsPessoaFisica, "DATANASCIMENTO");
  janelas::Maiusculas(ff.Campo<DbEdit>("edtFantasiaApelido", "Fantasia (Apelido)", cdsPessoaFisica, "FANTASIAAPELIDO"));
  ff.Fim();
  paginasTipo_->addWidget(fisica);
  // Built after the sub-pages, so Tab goes from the identity to the address as the page reads.
  f = Formulario(gEndereco);
  // The editor is created and bound first, then handed to the observer, which refreshes it when
  // the country changes the mask. Kept in mascarasCep_, since an observer destroyed at the end of
  // this statement would stop watching at once.
  mascarasCep_.push_back(std::make_unique<MascaraCepDoPais>(
      cdsEnderecoPrincipal, f.Campo<DbEdit>("edtCep", "CEP", cdsEnderecoPrincipal, "CEP")));
  janelas::Maiusculas(f.Campo<DbEdit>("edtLogradouro", "Logradouro", cdsEnderecoPrincipal, "LOGRADOURO"));
  SoAceita(f.Campo<DbNumberEdit>("edtNumero", "Número", cdsEnderecoPrincipal, "NUMERO"), kDigitos);
  janelas::Maiusculas(f.Campo<DbEdit>("edtComplemento", "Complemento", cdsEnderecoPrincipal, "COMPLEMENTOENDERECO"));
  janelas::Maiusculas(f.Campo<DbEdit>("edtBairro", "Bairro", cdsEnderecoPrincipal, "BAIRRO"));
  f.Campo<DbNumberEdit>("edtCodMunicipio", "Cód. Município", cdsEnderecoPrincipal, "CODMUNICIPIO");
  // Only the codes are typed; the names and the UF are shown read-only, so a name cannot be edited
  // apart from its code.
  f.Campo<DbEdit>("edtMunicipio", "Município", cdsEnderecoPrincipal, "MUNICIPIO", true);
  f.Campo<DbEdit>("edtUF", "UF", cdsEnderecoPrincipal, "UF", true);
  // Changing this code also switches the mask of the CEP above, through MascaraCepDoPais.
  f.Campo<DbNumberEdit>("edtCodPais", "Cód. País", cdsEnderecoPrincipal, "CODPAIS");
  f.Campo<DbEdit>("edtPais", "País", cdsEnderecoPrincipal, "NOMEPAIS", true);
  f.Lista("lcbRota", "Rota", cdsEnderecoPrincipal, "CODROTA", cdsRota, "CODIGO", "ROTA");
  // The hyphen is escaped because "+-." inside a class would be a range, and that range contains
  // the comma. Spaces, commas and semicolons are refused, so a list of addresses cannot be
  // entered. This filters characters and does not check the form of an address.
  SoAceita(f.Campo<DbEdit>("edtEmail", "E-mail", cdsDados, "EMAIL"), QStringLiteral("[%+\\-.0-9@A-Za-z_]"));
  f.Campo<DbEdit>("edtTelefone1", "Telefone", cdsDados, "TELEFONE1");
  f.Campo<DbEdit>("edtTelefone2", "Telefone 2", cdsDados, "TELEFONE2");
  f.Campo<DbEdit>("edtCelular1", "Celular", cdsDados, "CELULAR1");
  f.Campo<DbEdit>("edtCelular2", "Celular 2", cdsDados, "CELULAR2");

  // ---- Endereço Entrega ----
  // (The individual's other documents and family, on a tab of their own built last: the person's page
  // keeps the identity a note needs and the address.)
  auto* entrega = Pagina(cxPageControl4, "tsEnderecoEntrega", "Endereço Entrega");
  for (auto [campo, legenda] : {std::pair{"DESCRICAO", "Descrição"}, {"CEP", "CEP"}, {"LOGRADOURO", "Logradouro"},
                                {"BAIRRO", "Bairro"}, {"MUNICIPIO", "Município"}, {"UF", "UF"}})
    cdsEndereco.FieldByName(campo).DisplayLabel = legenda;
  // Six columns are shown in lists of the delivery addresses and the rest are hidden, though
  // editors below still use several of them, such as the number and the codes. A field added to
  // the dataset stays hidden until it is named here.
  for (int i = 0; i < cdsEndereco.FieldCount(); ++i) {
    const std::string& n = cdsEndereco.Fields(i).FieldName();
    cdsEndereco.Fields(i).Visible =
        n == "DESCRICAO" || n == "CEP" || n == "LOGRADOURO" || n == "BAIRRO" || n == "MUNICIPIO" || n == "UF";
  }
  // Built without a parent or a place on the tab. It is kept in grupoEndereco_ before MontaListas
  // receives the delivery page further down.
  auto* grupoEndereco = new QGroupBox(QStringLiteral("Endereço"));
  grupoEndereco->setObjectName(QStringLiteral("gbEnderecoEntrega"));
  Formulario fe(grupoEndereco);
  janelas::Maiusculas(fe.Campo<DbEdit>("edtDescricaoEntrega", "Descrição", cdsEndereco, "DESCRICAO"));
  // A second observer with its own remembered mask: a foreign delivery address does not take the
  // mask off the principal address.
  mascarasCep_.push_back(
      std::make_unique<MascaraCepDoPais>(cdsEndereco, fe.Campo<DbEdit>("edtCepEntrega", "CEP", cdsEndereco, "CEP")));
  janelas::Maiusculas(fe.Campo<DbEdit>("edtLogradouroEntrega", "Logradouro", cdsEndereco, "LOGRADOURO"));
  SoAceita(fe.Campo<DbNumberEdit>("edtNumeroEntrega", "Número", cdsEndereco, "NUMERO"), kDigitos);
  janelas::Maiusculas(fe.Campo<DbEdit>("edtComplementoEntrega", "Complemento", cdsEndereco, "COMPLEMENTOENDERECO"));
  janelas::Maiusculas(fe.Campo<DbEdit>("edtBairroEntrega", "Bairro", cdsEndereco, "BAIRRO"));
  fe.Campo<DbNumberEdit>("edtMunicipioEntrega", "Cód. Município", cdsEndereco, "CODMUNICIPIO");
  fe.Campo<DbEdit>("edtNomeMunicipioEntrega", "Município", cdsEndereco, "MUNICIPIO", true);
  fe.Campo<DbEdit>("edtUFEntrega", "UF", cdsEndereco, "UF", true);
  fe.Campo<DbNumberEdit>("edtPaisEntrega", "Cód. País", cdsEndereco, "CODPAIS");
  fe.Campo<DbEdit>("edtNomePaisEntrega", "País", cdsEndereco, "NOMEPAIS", true);
  fe.Lista("lcbRotaEntrega", "Rota", cdsEndereco, "CODROTA", cdsRota, "CODIGO", "ROTA");
  grupoEndereco_ = grupoEndereco;

  // ---- Cliente ----
  auto* clienteAbas = new QTabWidget;
  clienteAbas->setObjectName(QStringLiteral("cxPageControlCliente"));
  // Here the inner tab control is itself the tab, without a scroll area around it, and it takes
  // position 2 (kAbaCliente). Its two pages do not count among the kAba positions.
  cxPageControl4->addTab(clienteAbas, QStringLiteral("Cliente"));
  auto* cliente = new QWidget;
  cliente->setObjectName(QStringLiteral("tsClienteGeral"));
  clienteAbas->addTab(cliente, QStringLiteral("Geral"));
  auto* dadosPrazo = new QWidget;
  dadosPrazo->setObjectName(QStringLiteral("tsDadosPrazo"));
  clienteAbas->addTab(dadosPrazo, QStringLiteral("Dados Prazo"));
  Formulario fc(cliente);
  SoAceita(fc.Campo<DbNumberEdit>("edtCodTabelaPreco", "Tabela Preço", cdsCliente, "CODIGOEXTERNOPRODUTOPRECO"),
           kDigitos);
  // Each code is followed by its read-only name, and the two share a row because an even number of
  // cells comes before them: 0 and 1, 2 and 3, 4 and 5. A single field inserted above would put a
  // code at the end of one row and its name at the start of the next. The employee's function and
  // commission rely on the same layout.
  fc.Campo<DbEdit>("edtNomeTabelaPreco", "", cdsCliente, "NOMEPRODUTOPRECO", true);
  fc.Campo<DbNumberEdit>("edtCodClienteCobranca", "Cli. Cobrança", cdsCliente, "CODEXCLIENTECOBRANCA");
  fc.Campo<DbEdit>("edtNomeClienteCobranca", "", cdsCliente, "NOMECLIENTECOBRANCA", true);
  fc.Campo<DbNumberEdit>("edtCodVendedor", "Vendedor", cdsCliente, "CODEXVENDEDOR");
  fc.Campo<DbEdit>("edtNomeVendedor", "", cdsCliente, "NOMEVENDEDOR", true);
  fc.Campo<DbNumberEdit>("edtLimiteCredito", "Limite Crédito", cdsCliente, "LIMITECREDITO");
  fc.Campo<DbNumberEdit>("edtSaldoCredito", "Saldo Crédito", cdsCliente, "SALDOCREDITO", true);
  fc.Marca("cbCreditoIlimitado", "Crédito Ilimitado", cdsCliente, "CREDITOILIMITADO");
  // The billing client's own credit, read with the client: the sale that bills it is checked against it.
  fc.Campo<DbNumberEdit>("edtLimiteCreditoCobranca", "Limite Crédito Cli. Cobrança", cdsCliente,
                         "LIMITECREDITOCLIENTECOBRANCA", true);
  fc.Campo<DbNumberEdit>("edtSaldoCreditoCobranca", "Saldo Créd. Cli. Cobrança", cdsCliente,
                         "SALDOCREDITOCLIENTECOBRANCA", true);
  // Marca has no read-only option, so the box is disabled instead; like the two amounts before it,
  // it belongs to the billing client and is not changed here.
  fc.Marca("cbCreditoIlimitadoCobranca", "Crédito Ilimitado Cli. Cobrança", cdsCliente,
           "CREDITOILIMITADOCLIENTECOBRANCA")
      ->setEnabled(false);
  fc.Campo<DbNumberEdit>("edtPercentFrete", "Percent. Valor Frete Aquaviário", cdsCliente, "PERCENTVALORFRETE");
  fc.Marca("cbGeraMensalidade", "Gera Mensalidade", cdsCliente, "GERAMENSALIDADE");
  SoAceita(fc.Campo<DbNumberEdit>("edtDiaMensalidade", "Dia do Mês Mensalidade", cdsCliente, "DIAMESMENSALIDADE"),
           kDigitos)
      ->setToolTip(QStringLiteral("Dia do Mês em que será cobrada a mensalidade."));
  fc.Campo<DbNumberEdit>("edtValorMensalidade", "Valor da Mensalidade", cdsCliente, "VALORMENSALIDADE");
  fc.Marca("cbGeraAnuidade", "Gera Anuidade", cdsCliente, "GERAANUIDADE");
  // The client keeps the month's CODIGO, while the combo shows its MES.
  fc.Lista("lcbMesAnuidade", "Mês Vencimento", cdsCliente, "MESVENCIMENTOANUIDADE", cdsMesesAno, "CODIGO", "MES")
      ->setToolTip(QStringLiteral("Mês de vencimento da anuidade."));
  SoAceita(fc.Campo<DbNumberEdit>("edtDiaAnuidade", "Dia do Mês Anuidade", cdsCliente, "DIAMESANUIDADE"), kDigitos)
      ->setToolTip(QStringLiteral("Dia do mês em que será cobrada a anuidade."));
  fc.Campo<DbNumberEdit>("edtValorAnuidade", "Valor Mensal Anuidade", cdsCliente, "VALORANUIDADE")
      ->setToolTip(QStringLiteral("Valor mensal que será cobrado nas parcelas da anuidade."));
  fc.Campo<DbMemo>("mmObservacaoCliente", "Observação", cdsCliente, "OBSERVACAO");
  fc.Fim();

  // Both pages go in still without a layout, and grupoEndereco_ is already set. The call comes
  // before the supplier's tab is created, so a tab added to cxPageControl4 inside it would shift
  // the positions that follow.
  MontaListas(entrega, dadosPrazo);

  // ---- Fornecedor ----
  auto* fornecedor = Pagina(cxPageControl4, "tsFornecedor", "Fornecedor");
  Formulario fo(fornecedor);
  janelas::Maiusculas(fo.Campo<DbEdit>("edtVendedorFornecedor", "Vendedor", cdsFornecedor, "NOMEVENDEDOR"));
  // The account's code and description are read-only on this tab; the two buttons below are the
  // way to choose or clear it.
  fo.Campo<DbEdit>("edtCodigoPlano", "Plano de Conta", cdsFornecedor, "CODIGOPLANO", true);
  fo.Campo<DbEdit>("edtNomePlano", "Descrição", cdsFornecedor, "NOMEPLANOCONTA", true);
  auto* botoesPlano = new QWidget;
  auto* linhaPlano = new QHBoxLayout(botoesPlano);
  linhaPlano->setContentsMargins(0, 0, 0, 0);
  // Both entries must have the same tuple type, so a method added here needs the same signature as
  // these two. The lambda copies the method pointer, because the loop's variable is gone by the
  // time the button is clicked.
  for (auto [nome, texto, acao] : {std::tuple{"btnPesquisaPlanoContas", "Pesquisar Plano de Conta",
                                              &TForm_Cadastro_Pessoa::PesquisaPlanoConta},
                                   std::tuple{"btnLimpaPlanoContas", "Limpar Plano de Conta",
                                              &TForm_Cadastro_Pessoa::LimpaPlanoConta}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    linhaPlano->addWidget(b);
  }
  linhaPlano->addStretch();
  fo.Coloca(nullptr, botoesPlano);
  fo.Campo<DbMemo>("mmObservacaoFornecedor", "Observação", cdsFornecedor, "OBSERVACAO");
  fo.Lista("lcbPrazoFornecedor", "Prazo Pagamento Pedido de Compra", cdsFornecedor, "CODPRAZO", cdsPrazoFornecedor,
           "CODIGO", "DESCRICAO");
  fo.Fim();

  // ---- Funcionario ----
  auto* funcionario = Pagina(cxPageControl4, "tsFuncionario", "Funcionário");
  Formulario fu(funcionario);
  fu.Campo<DbNumberEdit>("edtLimiteAdiantamento", "Limite Adiantamento", cdsFuncionario, "LIMITEADIANTAMENTO");
  fu.Campo<DbDateEdit>("edtAdmissao", "Admissão", cdsFuncionario, "ADMISSAO");
  fu.Campo<DbNumberEdit>("edtCodFuncao", "Função", cdsFuncionario, "CODIGOEXTERNOFUNCAO");
  fu.Campo<DbEdit>("edtNomeFuncao", "", cdsFuncionario, "NOMEFUNCAO", true);
  fu.Campo<DbNumberEdit>("edtCodComissao", "Comissão", cdsFuncionario, "CODIGOEXTERNOCOMISSAODADOS");
  fu.Campo<DbEdit>("edtNomeComissao", "", cdsFuncionario, "DESCRICAOCOMISSAODADOS", true);
  fu.Campo<DbDateEdit>("edtAfastamento", "Afastamento", cdsFuncionario, "AFASTAMENTO");
  // Not bound: the stored hash never comes back, and what is typed goes only into the save.
  edtSenha = new QLineEdit;
  edtSenha->setObjectName(QStringLiteral("edtSenha"));
  edtSenha->setEchoMode(QLineEdit::Password);
  // Tells the user that the box is blank because nothing was typed, not because the employee has
  // no password.
  edtSenha->setPlaceholderText(QStringLiteral("(sem alteração)"));
  janelas::Maiusculas(edtSenha);
  fu.Coloca("Senha", edtSenha);
  fu.Marca("cbEntregador", "Entregador", cdsFuncionario, "ENTREGADOR");
  fu.Campo<DbMemo>("mmObservacaoFuncionario", "Observação", cdsFuncionario, "OBSERVACAO");
  fu.Fim();

  // ---- Transportadora ----
  auto* transportadora = Pagina(cxPageControl4, "tsTransportadora", "Transportadora");
  Formulario ft(transportadora);
  ft.Lista("lcbTipoProprietario", "Tipo proprietário", cdsPessoaTransportadora, "TIPOPROPRIETARIO",
           cdsTipoProprietario, "CODIGO", "DESCRICAO");
  ft.Campo<DbEdit>("edtRNTRC", "RNTRC", cdsPessoaTransportadora, "RNTRC");
  ft.Fim();

  // ---- Tags ----
  auto* tags = Pagina(cxPageControl4, "tsTags", "Tags");
  Formulario fg(tags);
  // All the tags live in one text field of the person, TAG, separated by commas. CompletaTokens
  // below is given the same separator, and the two have to agree for the completion to work on one
  // tag at a time.
  auto* tag = fg.Campo<DbEdit>("tedtTagPessoa", "Tags", cdsDados, "TAG");
  tag->setToolTip(QStringLiteral("Nomes das tags separados por vírgula"));
  janelas::Maiusculas(tag);
  PintaTags(tag);
  qv::core::gui::CompletaTokens(tag, tokensTagPessoa, u',');
  fg.Fim();

  // ---- Documentos Pessoais: an individual's (kAbaDocumentos) ----
  auto* documentos = Pagina(cxPageControl4, "tsDocumentosPessoais", "Documentos Pessoais");
  // These editors share cdsPessoaFisica with the individual's sub-page on the first tab, so both
  // show and change the same row.
  Formulario fd(documentos);
  fd.Campo<DbEdit>("edtCTPS", "CTPS", cdsPessoaFisica, "CTPS");
  fd.Campo<DbDateEdit>("edtDataCTPS", "Data CTPS", cdsPessoaFisica, "DATACTPS");
  fd.Campo<DbEdit>("edtCNH", "CNH", cdsPessoaFisica, "CNH");
  fd.Campo<DbEdit>("edtCategoriaCNH", "Categoria", cdsPessoaFisica, "CATEGORIACNH");
  fd.Campo<DbDateEdit>("edtPrimeiraCNH", "Primeira CNH", cdsPessoaFisica, "DATAPRIMEIRACNH");
  fd.Campo<DbDateEdit>("edtValidadeCNH", "Validade CNH", cdsPessoaFisica, "DATAVALIDADECNH");
  fd.Lista("cmbSexo", "Sexo", cdsPessoaFisica, "SEXO", cdsComboSexo, "FLAG", "VALOR");
  fd.Lista("cmbEstadoCivil", "Estado Civil", cdsPessoaFisica, "ESTADOCIVIL", cdsComboEstCivil, "FLAG", "VALOR");
  janelas::Maiusculas(fd.Campo<DbEdit>("edtConjuge", "Cônjuge", cdsPessoaFisica, "NOMECONJUGE"));
  janelas::Maiusculas(fd.Campo<DbEdit>("edtPai", "Pai", cdsPessoaFisica, "NOMEPAI"));
  janelas::Maiusculas(fd.Campo<DbEdit>("edtMae", "Mãe", cdsPessoaFisica, "NOMEMAE"));
  fd.Campo<DbEdit>("edtNaturalidade", "Naturalidade", cdsPessoaFisica, "NATURALIDADE")
      ->setToolTip(QStringLiteral("Local de nascimento da pessoa (Município-UF)"));
  fd.Fim();
  // Called last, when the editors of all the tabs already exist.
  LigaCodigosDosPapeis();
}

// Adapts the window to TIPOPESSOA. "J", or no type yet, shows the company's sub-page; "F" and "S"
// show the individual's, with the documents tab only for "F" and the document editors disabled for
// "S". It returns early while the dataset is closed or has no such field, and it has to run again
// when the type or the record changes.
void TForm_Cadastro_Pessoa::AtualizaTipoPessoa() {
  if (!cdsDados.Active() || !cdsDados.FindField("TIPOPESSOA")) return;
  const std::string tipo = cdsDados.FieldByName("TIPOPESSOA").AsString();
  paginasTipo_->setCurrentIndex(tipo == "J" || tipo.empty() ? 0 : 1);
  // Only the shown sub-page counts in the page's height: the short company page leaves no gap the
  // height of the individual's one before the address.
  for (int i = 0; i < paginasTipo_->count(); ++i)
    paginasTipo_->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == paginasTipo_->currentIndex()
                                                                        ? QSizePolicy::Preferred
                                                                        : QSizePolicy::Ignored);
  // Makes the layout ask for the height again, now that the hidden sub-page no longer counts.
  paginasTipo_->updateGeometry();
  cxPageControl4->setTabVisible(kAbaDocumentos, tipo == "F");
  // A simplified person has no documents.
  for (const char* nome : {"edtCPF", "edtRG", "edtOrgaoRG", "edtDataRG", "edtCTPS", "edtDataCTPS", "edtCNH",
                           "edtCategoriaCNH", "edtPrimeiraCNH", "edtValidadeCNH", "edtIEFisica",
                           "cmbTipoContribuinteFisica", "edtFantasiaApelido"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(tipo != "S");
  // The pointer is used directly below, so the check box must keep the object name that MontaAbas
  // gives it.
  auto* funcionario = findChild<QWidget*>(QStringLiteral("cbFuncionario"));
  if (tipo == "J") {
    // A company cannot be an employee. The flag is cleared only while the person is being edited;
    // a record that is just being read keeps what is stored, with the box disabled.
    if (EmEdicaoDados() && cdsDados.FieldByName("FUNCIONARIO").AsString() == "S")
      cdsDados.FieldByName("FUNCIONARIO").SetAsString("N");
    funcionario->setEnabled(false);
  } else {
    // A new person's box is free. On an existing person it can be ticked while the flag is not
    // "S", but someone already marked as an employee cannot be unmarked here.
    funcionario->setEnabled(Incluindo || cdsDados.FieldByName("FUNCIONARIO").AsString() != "S");
  }
}

// Shows the tab of each role whose flag is "S" and hides it for other values, null included. The
// first tab, the delivery addresses and the tags do not depend on a role, and the documents tab is
// left to AtualizaTipoPessoa.
void TForm_Cadastro_Pessoa::MostraAbasDosPapeis() {
  if (!cdsDados.Active() || !cdsDados.FindField("CLIENTE")) return;
  auto papel = [&](const char* flag) { return cdsDados.FieldByName(flag).AsString() == "S"; };
  cxPageControl4->setTabVisible(kAbaCliente, papel("CLIENTE"));
  cxPageControl4->setTabVisible(kAbaFornecedor, papel("FORNECEDOR"));
  // Has to come before the employee tab is set, so that a company being edited loses the flag and
  // the tab in the same pass. While only reading, a company stored with "S" still shows the tab.
  if (cdsDados.FieldByName("TIPOPESSOA").AsString() == "J" && papel("FUNCIONARIO") && EmEdicaoDados())
    cdsDados.FieldByName("FUNCIONARIO").SetAsString("N");
  cxPageControl4->setTabVisible(kAbaFuncionario, papel("FUNCIONARIO"));
  cxPageControl4->setTabVisible(kAbaTransportadora, papel("TRANSPORTADOR"));
  (void)kAbaPessoa;
  (void)kAbaEndereco;
  (void)kAbaTags;
}

}  // namespace qv::registers
