// The product window's "Gerais" and "Contabeis" tabs: their editors, the pickers of group,
// subgroup, brand, NCM and CEST, and the rules that tie one field to another (fiscal rule tables of
// registers/ProdutoRegras, cost-markup-price, units and the scale flag, the generated reference).
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/AlteracaoProdutoLote.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;
namespace regras = produto_regras;

namespace {

// A grid of caption/editor pairs, `colunas` pairs a row.
class Folha {
 public:
  // Building the layout on the tab also installs it and gives the tab its ownership, so the tab
  // must not have a layout yet. A pair takes two grid columns: with `colunas` 3 the captions go in
  // columns 0, 2 and 4 and the editors in 1, 3 and 5.
  Folha(QWidget* aba, int colunas) : grade_(new QGridLayout(aba)), colunas_(colunas) {}
  // The caption is named "lbl" plus the editor's object name, and AplicaVisibilidade uses that
  // name to hide both together. The editor therefore needs its name before it is passed here.
  void Par(const char* rotulo, QWidget* editor, int largura = 1) {
    auto* l = new QLabel(QString::fromUtf8(rotulo));
    l->setObjectName(QStringLiteral("lbl") + editor->objectName());
    // A pair that does not fit in what is left of the row starts the next one: in a sheet of 3,
    // width 2 at position 2 makes 4 and breaks the row.
    if (col_ + largura > colunas_) Quebra();
    grade_->addWidget(l, linha_, col_ * 2);
    // A wide editor also covers the caption columns it passes over. Width 3 gives a span of 5,
    // from grid column 1 to column 5.
    grade_->addWidget(editor, linha_, col_ * 2 + 1, 1, largura * 2 - 1);
    col_ += largura;
  }
  void Quebra() {
    // A break at the start of a row does nothing, so an explicit break right after an automatic
    // one leaves no blank row.
    if (col_ == 0) return;
    ++linha_;
    col_ = 0;
  }
  // To be called after the last pair: the row below it takes the spare height and keeps the pairs
  // at the top.
  void Fim() { grade_->setRowStretch(linha_ + 1, 1); }

 private:
  QGridLayout* grade_;
  int colunas_;
  int linha_ = 0;
  // Counted in pairs, not in grid columns.
  int col_ = 0;
};

// The field stores the CODIGO of the chosen row while the list shows `mostra`. The combo is given
// the address of the list, so the list has to outlive it; the callers pass datasets of the window.
gui::DbLookupCombo* Combo(const char* nome, DataSet& dados, const char* campo, DataSet& lista, const char* mostra) {
  auto* c = gui::EditorLigado<gui::DbLookupCombo>(nome, dados, campo);
  c->SetLookup(&lista, "CODIGO", mostra);
  return c;
}

}  // namespace

// The object names given here are a contract: LigaRegras, AplicaVisibilidade, MostraSetor and the
// pickers find the editors by them. They test for null and go on, so a renamed editor loses its
// rule or its visibility without an error.
void TForm_Cadastro_Produto::MontaGerais(QWidget* aba) {
  using gui::DbCheckBox;
  using gui::DbEdit;
  using gui::DbNumberEdit;
  using gui::EditorLigado;
  Folha f(aba, 3);
  lblStatus = new QLabel(aba);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  f.Par("Código", EditorLigado<DbEdit>("edtCodigoProduto", cdsDados, "CODIGOEXTERNO"));
  f.Par("Status", lblStatus);
  f.Quebra();
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoProduto", cdsDados, "DESCRICAO");
  janelas::Maiusculas(descricao);
  f.Par("Descrição", descricao, 3);
  auto* referencia = EditorLigado<DbEdit>("edtReferenciaProduto", cdsDados, "REFERENCIA");
  f.Par("Referência", referencia);
  auto* gerar = new QPushButton(QStringLiteral("Gerar Ref."), aba);
  gerar->setObjectName(QStringLiteral("btnGerarReferencia"));
  f.Par("", gerar);
  auto* barras = EditorLigado<DbEdit>("edtCodBarrasProduto", cdsDados, "CODIGOBARRAS");
  barras->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), barras));
  f.Par("Cód. Barras", barras);
  f.Par("Tipo", Combo("lcbTipoProduto", cdsDados, "TIPO", cdsProdutoTipo, "DESCRICAO"));
  // A code editor with its description beside it, as one cell. The caption names the code, which is
  // what the user types; the description beside it is read back as what it names.
  auto codigoNome = [&f, aba](const char* rotulo, const char* descricao, QLineEdit* codigo, QLineEdit* nome) {
    // This container has no object name, so its caption is named just "lbl" and AplicaVisibilidade
    // cannot address the pair by name. The two editors become children of the container, yet
    // findChild still reaches them because it searches the whole tree.
    auto* w = new QWidget(aba);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    codigo->setMaximumWidth(90);
    codigo->setAccessibleName(QString::fromUtf8(rotulo));
    nome->setAccessibleName(QString::fromUtf8(descricao));
    // The name takes twice the code's share: in the narrow columns of 1024 px the name a user reads
    // back stays wider than the few digits typed beside it.
    h->addWidget(codigo, 1);
    h->addWidget(nome, 2);
    f.Par(rotulo, w);
  };
  codigoNome("Grupo", "Descrição do grupo", EditorLigado<DbEdit>("edtCodigoGrupoProduto", cdsDados, "CODGRUPOEXTERNO"),
             EditorLigado<DbEdit>("edtNomeGrupoProduto", cdsDados, "NOMEGRUPO"));
  f.Quebra();
  codigoNome("Sub Grupo", "Descrição do sub grupo",
             EditorLigado<DbEdit>("edtCodigoSubGrupoProduto", cdsDados, "CODSUBGRUPOEXTERNO"),
             EditorLigado<DbEdit>("edtNomeSubGrupoProduto", cdsDados, "NOMESUBGRUPO"));
  codigoNome("Marca", "Descrição da marca", EditorLigado<DbEdit>("edtCodigoMarcaProduto", cdsDados, "CODMARCAEXTERNO"),
             EditorLigado<DbEdit>("edtNomeMarcaProduto", cdsDados, "NOMEMARCA"));
  codigoNome("Fabricante", "Descrição do fabricante",
             EditorLigado<DbEdit>("edtCodigoFabricanteProduto", cdsDados, "CODFABRICANTEEXTERNO"),
             EditorLigado<DbEdit>("edtNomeFabricanteProduto", cdsDados, "NOMEFABRICANTE"));
  {
    // The sector's editors are not bound to cdsDados, because the sector is kept per company in
    // cdsProdutoSetor. MostraSetor writes their text, and PesquisaSetor changes the row behind it.
    auto* codigo = new QLineEdit(aba);
    codigo->setObjectName(QStringLiteral("edtCodigoSetorProduto"));
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
    auto* nome = new QLineEdit(aba);
    nome->setObjectName(QStringLiteral("edtNomeSetorProduto"));
    nome->setReadOnly(true);
    codigoNome("Setor", "Descrição do setor", codigo, nome);
    // Leaving the code empty removes the sector, while the product is being edited.
    connect(codigo, &QLineEdit::editingFinished, this, [this, codigo] {
      // With an empty value and no search asked for, PesquisaSetor finds no sector and deletes the
      // company's row.
      if (EmEdicaoDados() && codigo->text().trimmed().isEmpty())
        qv::ui::guarded([this] { PesquisaSetor({}, false); });
    });
  }
  f.Quebra();
  f.Par("Un. Entrada", Combo("lcbUnEntradaProduto", cdsDados, "CODUNIDADEENTRADA", cdsUnidade, "UNIDADE"));
  f.Par("Un. Saída", Combo("lcbUnSaidaProduto", cdsDados, "CODUNIDADESAIDA", cdsUnidade, "UNIDADE"));
  f.Par("Fator", EditorLigado<DbNumberEdit>("edtFatorProduto", cdsDados, "FATOR"));
  f.Par("Custo", EditorLigado<DbNumberEdit>("edtCustoProduto", cdsDados, "CUSTO"));
  f.Par("Markup %", EditorLigado<DbNumberEdit>("edtMarkupProduto", cdsDados, "MARKUP"));
  f.Par("Preço Venda", EditorLigado<DbNumberEdit>("edtPrecoProduto", cdsDados, "PRECO"));
  f.Par("Lucro Bruto", EditorLigado<DbNumberEdit>("edtLucroBrutoProduto", cdsDados, "VALORLUCROBRUTO"));
  f.Par("% Desc. Máximo", EditorLigado<DbNumberEdit>("edtDescontoMaximo", cdsDados, "PERCDESCMXM"));
  f.Par("% Acrésc. Máximo", EditorLigado<DbNumberEdit>("edtAcrescimoMaximo", cdsDados, "PERCACRECMXM"));
  f.Par("Peso", EditorLigado<DbNumberEdit>("edtPesoProduto", cdsDados, "PESO"));
  f.Par("Quant. Mínima", EditorLigado<DbNumberEdit>("edtQuantidadeMinima", cdsDados, "QUANTIDADEMINIMA"));
  f.Par("Local Armazenagem", EditorLigado<DbEdit>("edtLocalArmazenagem", cdsDados, "LOCALIZACAO"));
  f.Par("Aplicação", EditorLigado<DbEdit>("edtAplicacao", cdsDados, "APLICACAO"), 2);
  auto* balanca = EditorLigado<DbCheckBox>("cbBalanca", cdsDados, "BALANCA");
  balanca->setText(QStringLiteral("Usa Balança"));
  f.Par("", balanca);
  auto* online = EditorLigado<DbCheckBox>("cbVendaOnline", cdsDados, "VENDAONLINE");
  online->setText(QStringLiteral("Venda Online"));
  f.Par("", online);
  auto* baixa = EditorLigado<DbCheckBox>("cbBaixaAutomatica", cdsDados, "GERAPRODUCAOAUTOMATICA");
  baixa->setText(QStringLiteral("Baixa Automática"));
  f.Par("", baixa);
  auto* usaGrade = EditorLigado<DbCheckBox>("cbUsaGrade", cdsDados, "GRADE");
  usaGrade->setText(QStringLiteral("Usa Grade"));
  f.Par("", usaGrade);
  // clicked is emitted for the user's action and not when a loaded record sets the box, so opening
  // a product does not run the guard.
  connect(usaGrade, &QCheckBox::clicked, this, [this] { qv::ui::guarded([this] { UsaGradeClicado(); }); });
  // One row per check box: object name, product field, caption and tooltip, the last empty when
  // there is none. A new box needs no more than a new row, since the loop below binds it and
  // connects it.
  static const struct {
    const char* nome;
    const char* campo;
    const char* texto;
    const char* dica;
  } kMarcas[] = {
      {"cbControlaEstoqueUsoConsumo", "CONTROLAESTOQUEUSOCONSUMO", "Controla Estoque Uso e Consumo",
       "Controle de estoque à parte para uso e consumo, caso o produto tenha entrada de notas como \"Uso e Consumo\" "
       "sera gerado um estoque separado."},
      {"cbProdutoConsignacao", "PRODUTOCONSIGNACAO", "Produto Consignação", ""},
      {"cbImprimeFicha", "IMPRIMEFICHA", "Imprime Ficha", "Imprime ficha ao vender o produto no Mervo PDV."},
  };
  for (const auto& m : kMarcas) {
    auto* marca = EditorLigado<DbCheckBox>(m.nome, cdsDados, m.campo);
    marca->setText(QString::fromUtf8(m.texto));
    marca->setToolTip(QString::fromUtf8(m.dica));
    f.Par("", marca);
    // The grade's guard runs on a click of any of the general tab's boxes.
    connect(marca, &QCheckBox::clicked, this, [this] { qv::ui::guarded([this] { UsaGradeClicado(); }); });
  }
  f.Fim();
  // The names are filled by the pickers and the gross profit by CalculaLucroBruto, so typing over
  // them would break the match with the keys or the prices behind them.
  for (auto* leitura : {"edtCodigoProduto", "edtNomeGrupoProduto", "edtNomeSubGrupoProduto", "edtNomeMarcaProduto",
                        "edtNomeFabricanteProduto", "edtLucroBrutoProduto"})
    if (auto* e = aba->findChild<QLineEdit*>(QString::fromLatin1(leitura))) e->setReadOnly(true);
  connect(gerar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The question about replacing is asked here and not in GerarReferencia, which overwrites
      // without asking; a new caller that must keep an existing reference has to test for it.
      if (!EmEdicaoDados()) return;
      if (!cdsDados.FieldByName("REFERENCIA").AsString().empty() &&
          !gui::API::Mensagem("Deseja substituir a referência?", qv::core::TmConfirma))
        return;
      GerarReferencia();
    });
  });
}

// The combos of this tab store the keys of their lists, and the fiscal rules further down compare
// and write those keys, not the texts on screen. The same naming contract holds as in MontaGerais.
void TForm_Cadastro_Produto::MontaContabeis(QWidget* aba) {
  using gui::DbCheckBox;
  using gui::DbEdit;
  using gui::DbNumberEdit;
  using gui::EditorLigado;
  Folha f(aba, 2);
  f.Par("NCM", EditorLigado<DbEdit>("edtNCM", cdsDados, "NCM"));
  f.Par("CEST", EditorLigado<DbEdit>("edtCEST", cdsDados, "CEST"));
  {
    auto* anp = new QWidget(aba);
    auto* h = new QHBoxLayout(anp);
    h->setContentsMargins(0, 0, 0, 0);
    auto* codigo = EditorLigado<DbEdit>("edtCodigoAnp", cdsDados, "CODIGOANP");
    codigo->setMaximumWidth(110);
    // The description comes from the ANP list through PesquisaAnp, together with the key, and is
    // not typed.
    auto* descricao = EditorLigado<DbEdit>("edtDescricaoAnp", cdsDados, "DESCRICAOANP");
    descricao->setReadOnly(true);
    h->addWidget(codigo);
    h->addWidget(descricao, 1);
    f.Par("ANP", anp);
  }
  f.Par("CFOP Entrada", Combo("lcbCFOPEntradaProduto", cdsDados, "CODCFOPENTRADA", cdsCfopEntrada, "CFOP"));
  f.Par("CFOP Saída", Combo("lcbCFOPSaidaProduto", cdsDados, "CODCFOPSAIDA", cdsCfopSaida, "CFOP"));
  // Entry and exit share one list of origins, and the two CST combos below also share theirs; a
  // filter set on such a list would act on both combos.
  f.Par("Origem Entrada", Combo("lcbOrigemCstEntrada", cdsDados, "CODORIGEMCSTENTRADA", cdsCstOrigem, "TEXTO"));
  f.Par("Origem Saída", Combo("lcbOrigemCstSaida", cdsDados, "CODORIGEMCSTSAIDA", cdsCstOrigem, "TEXTO"));
  f.Par("CST Entrada", Combo("lcbCstEntradaProduto", cdsDados, "CODCSTENTRADA", cdsCst, "TEXTO"));
  f.Par("CST Saída", Combo("lcbCstSaidaProduto", cdsDados, "CODCSTSAIDA", cdsCst, "TEXTO"));
  f.Par("CSOSN", Combo("lcbCsosnProduto", cdsDados, "CODCSOSN", cdsCsosn, "TEXTO"));
  f.Par("Aliq. ICMS", EditorLigado<DbNumberEdit>("edtAliquotaIcms", cdsDados, "ALIQUOTAICMS"));
  f.Par("Aliq. ICMS ST", EditorLigado<DbNumberEdit>("edtAliquotaIcmsSt", cdsDados, "ALIQUOTAICMSST"));
  f.Par("Aliq. Interestadual",
        EditorLigado<DbNumberEdit>("edtAliquotaInterestadual", cdsDados, "ALIQUOTAINTERESTADUAL"));
  f.Par("% Red. Base Cálculo", EditorLigado<DbNumberEdit>("edtPercentualRedBC", cdsDados, "PERCENTUALREDBC"));
  auto* zero = EditorLigado<DbCheckBox>("cbReducaoZero", cdsDados, "PERREDUCAOZERADA");
  zero->setText(QStringLiteral("Redução a Zero"));
  f.Par("", zero);
  f.Par("CST PIS Entrada", Combo("lcbCstPisEntrada", cdsDados, "CODCSTPISENTRADA", cdsCstPisEntrada, "TEXTO"));
  f.Par("CST COFINS Entrada", Combo("lcbCstCofinsEntrada", cdsDados, "CODCSTCOFINSENTRADA", cdsCstCofinsEntrada, "TEXTO"));
  f.Par("CST PIS Saída", Combo("lcbCstPisSaida", cdsDados, "CODCSTPISSAIDA", cdsCstPisSaida, "TEXTO"));
  f.Par("CST COFINS Saída", Combo("lcbCstCofinsSaida", cdsDados, "CODCSTCOFINSSAIDA", cdsCstCofinsSaida, "TEXTO"));
  f.Par("Natureza Receita",
        Combo("lcbNaturezaReceita", cdsDados, "CODNATUREZARECEITA", cdsNaturezaReceita, "TEXTO"));
  // The exit IPI an industry (or a wholesaler equal to one) charges on its notes: the NF-e item takes
  // its CST and its value, a rate when "Ipi Percent." is ticked.
  f.Par("CST IPI Saída", Combo("lcbCstIpiSaida", cdsDados, "CODCSTIPISAIDA", cdsCstIpi, "TEXTO"));
  f.Par("Valor IPI Saída", EditorLigado<DbNumberEdit>("edtValorIpiSaida", cdsDados, "VALORIPISAIDA"));
  auto* ipiPercentual = EditorLigado<DbCheckBox>("cbIpiSaidaPercentual", cdsDados, "IPISAIDAPERCENT");
  ipiPercentual->setText(QStringLiteral("Ipi Percent."));
  f.Par("", ipiPercentual);
  f.Par("Aliq. ISS", EditorLigado<DbNumberEdit>("edtAliquotaIss", cdsDados, "ALIQUOTAISS"));
  f.Par("Tipo Serviço", Combo("lcbServicoTipo", cdsDados, "CODIGOSERVICO", cdsServicoTipo, "DESCRICAO"));
  auto* entrada = EditorLigado<DbCheckBox>("cbAlteraDadosEntrada", cdsDados, "ALTERADADOSENTRADA");
  entrada->setText(QStringLiteral("Altera CST entrada Via XML"));
  f.Par("", entrada);
  f.Fim();
  // These two stay open to typing because LigaRegras takes a typed code when the editor is left;
  // the text is then replaced by the one of the row found.
  for (auto* leitura : {"edtNCM", "edtCEST"})
    if (auto* e = aba->findChild<QLineEdit*>(QString::fromLatin1(leitura))) e->setReadOnly(false);
}

// The rules run on the user's choices only (activated, editing finished), not when a record loads.
void TForm_Cadastro_Produto::LigaRegras() {
  // The rules read cdsDados and not the widget, so the bound combo must have stored the choice
  // before they run. Qt calls slots in the order they were connected, and the combos were bound
  // when the tabs were built; this method therefore has to run after both tabs exist.
  auto combo = [this](const char* nome, auto acao) {
    if (auto* c = findChild<QComboBox*>(QString::fromLatin1(nome)))
      connect(c, &QComboBox::activated, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  combo("lcbCstSaidaProduto", &TForm_Cadastro_Produto::CstSaidaMudou);
  combo("lcbCsosnProduto", &TForm_Cadastro_Produto::CsosnMudou);
  combo("lcbCFOPEntradaProduto", &TForm_Cadastro_Produto::CfopEntradaMudou);
  combo("lcbUnSaidaProduto", &TForm_Cadastro_Produto::UnidadeSaidaMudou);
  // The four connections below tie PIS and COFINS in both directions, once for exit and once for
  // entry. They cannot chase each other: activated comes from the user's choice, not from a
  // written field, and CstPisCofinsMudou stops when both sides are already equal.
  if (auto* c = findChild<QComboBox*>(QStringLiteral("lcbCstPisSaida")))
    connect(c, &QComboBox::activated, this, [this] { CstPisCofinsMudou("CODCSTPISSAIDA", "CODCSTCOFINSSAIDA"); });
  if (auto* c = findChild<QComboBox*>(QStringLiteral("lcbCstCofinsSaida")))
    connect(c, &QComboBox::activated, this, [this] { CstPisCofinsMudou("CODCSTCOFINSSAIDA", "CODCSTPISSAIDA"); });
  if (auto* c = findChild<QComboBox*>(QStringLiteral("lcbCstPisEntrada")))
    connect(c, &QComboBox::activated, this, [this] { CstPisCofinsMudou("CODCSTPISENTRADA", "CODCSTCOFINSENTRADA"); });
  if (auto* c = findChild<QComboBox*>(QStringLiteral("lcbCstCofinsEntrada")))
    connect(c, &QComboBox::activated, this, [this] { CstPisCofinsMudou("CODCSTCOFINSENTRADA", "CODCSTPISENTRADA"); });
  if (auto* c = findChild<QCheckBox*>(QStringLiteral("cbReducaoZero")))
    connect(c, &QCheckBox::clicked, this, [this] { AplicaReducaoZerada(); });
  auto saida = [this](const char* nome, void (TForm_Cadastro_Produto::*acao)()) {
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome)))
      connect(e, &QLineEdit::editingFinished, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  };
  // The last value typed decides which one is derived: a new markup gives a price, a new price
  // gives a markup. The results are written to the dataset, which does not emit editingFinished,
  // so one calculation does not start the other.
  saida("edtMarkupProduto", &TForm_Cadastro_Produto::CalculaPrecoPorMarkup);
  saida("edtPrecoProduto", &TForm_Cadastro_Produto::CalculaMarkupPorPreco);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCustoProduto")))
    connect(e, &QLineEdit::editingFinished, this, [this] {
      // A new cost keeps a price that already exists and adjusts the markup. With no price yet,
      // the price is derived from the markup instead: cost 10 with price 15 recalculates the
      // markup, cost 10 with price 0 looks for a price.
      if (Num("CUSTO") > 0 && Num("PRECO") > 0) CalculaMarkupPorPreco();
      else CalculaPrecoPorMarkup();
    });
  // A code is taken by Enter or Tab; the editor's search button opens the register's search.
  auto picker = [this](const char* nome, void (TForm_Cadastro_Produto::*acao)(const std::string&, bool)) {
    // The same method serves both ways in: the typed code comes with false, while the search
    // button passes an empty code with true, which goes straight to the register's search.
    auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    if (!e) return;
    gui::AoInformarCodigo(e, [this, e, acao] { (this->*acao)(e->text().trimmed().toStdString(), false); });
    connect(gui::BotaoDeBusca(e), &QAction::triggered, this,
            [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)({}, true); }); });
  };
  picker("edtCodigoGrupoProduto", &TForm_Cadastro_Produto::PesquisaGrupo);
  picker("edtCodigoSubGrupoProduto", &TForm_Cadastro_Produto::PesquisaSubGrupo);
  picker("edtCodigoMarcaProduto", &TForm_Cadastro_Produto::PesquisaMarca);
  picker("edtCodigoFabricanteProduto", &TForm_Cadastro_Produto::PesquisaFabricante);
  picker("edtCodigoAnp", &TForm_Cadastro_Produto::PesquisaAnp);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCodigoSetorProduto")))
    gui::AoInformarCodigo(e, [this, e] {
      // An empty code is the removal on leaving the editor (above); Enter on it does nothing.
      const std::string codigo = e->text().trimmed().toStdString();
      if (!codigo.empty()) PesquisaSetor(codigo, false);
    });
  // The NCM and CEST typed are taken on Tab as on Enter (both finish the editing), so a code left
  // visible is the one saved; a code already taken is not looked up again.
  auto ao_sair = [this](const char* nome, const char* campo, const char* chave, qv::data::DataSet* lista,
                        void (TForm_Cadastro_Produto::*acao)(const std::string&, bool)) {
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome)))
      connect(e, &QLineEdit::editingFinished, this, [this, e, campo, chave, lista, acao] {
        if (!cdsDados.Active()) return;
        const std::string texto = e->text().trimmed().toStdString();
        const Variant codigo = cdsDados.FieldByName(chave).Value();
        // A code counts as taken when the stored key's row in the list shows exactly the text in
        // the editor, or when there is neither key nor text. Enter followed by leaving the editor
        // finishes the editing twice, and this test keeps the second time from searching again.
        // Changing "22030000" to "2203" no longer matches the row, so a look-up follows.
        const bool tomado = codigo.IsEmptyOrNull()
                                ? texto.empty()
                                : lista->Active() && lista->Locate("CODIGO", {codigo}) &&
                                      lista->FieldByName(campo).AsString() == texto;
        if (!tomado) qv::ui::guarded([this, texto, acao] { (this->*acao)(texto, false); });
      });
  };
  // The lists are passed by address and kept in the connection, so they have to be datasets that
  // live as long as the window.
  ao_sair("edtNCM", "NCM", "CODNCM", &cdsNcm, &TForm_Cadastro_Produto::PesquisaNcm);
  ao_sair("edtCEST", "CEST", "CODCEST", &cdsCest, &TForm_Cadastro_Produto::PesquisaCest);
}

// ---------------------------------------------------------------- visibility

void TForm_Cadastro_Produto::AplicaVisibilidade() {
  // The type is read as 64 bits and narrowed with the field's name at hand for the error.
  // Visibility follows from the product type and the tax regime together, so this has to run again
  // when either changes.
  const auto v = regras::VisibilidadePorTipo(qv::text::Estreito<int>(Int("TIPO"), "TIPO"), RegimeTributario);
  auto mostra = [this](std::initializer_list<const char*> nomes, bool visivel) {
    for (const char* n : nomes) {
      // Editor and caption are switched together, the caption through the name given by
      // Folha::Par. Nothing is written to the record: a hidden field keeps its value.
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(visivel);
      if (auto* l = findChild<QWidget*>(QStringLiteral("lbl") + QString::fromLatin1(n))) l->setVisible(visivel);
    }
  };
  mostra({"lcbCstSaidaProduto"}, v.cstSaida);
  mostra({"lcbCsosnProduto"}, v.csosn);
  mostra({"lcbOrigemCstSaida", "edtAliquotaIcms", "edtAliquotaIcmsSt", "edtAliquotaInterestadual",
          "edtPercentualRedBC", "cbReducaoZero"},
         v.icms);
  mostra({"edtAliquotaIss"}, v.servico);
  mostra({"lcbServicoTipo"}, v.servico);
  mostra({"cbBaixaAutomatica"}, v.baixaAutomatica);
  mostra({"lcbNaturezaReceita"}, v.naturezaReceita);
}

// ---------------------------------------------------------------- fiscal combos

namespace {
// Applies one ICMS effect in two steps, first the values and then what the user may edit. The
// editors may be absent, so each is tested before use; the values are written regardless.
void Aplica(QWidget* janela, DataSet& dados, const regras::EfeitoIcms& e) {
  auto* aliquota = janela->findChild<QLineEdit*>(QStringLiteral("edtAliquotaIcms"));
  auto* reducao = janela->findChild<QLineEdit*>(QStringLiteral("edtPercentualRedBC"));
  auto* zero = janela->findChild<QCheckBox*>(QStringLiteral("cbReducaoZero"));
  if (e.zeraAliquota) dados.FieldByName("ALIQUOTAICMS").SetValue(Variant(0.0));
  if (e.zeraReducao) {
    dados.FieldByName("PERCENTUALREDBC").SetValue(Variant(0.0));
    // The flag is cleared before the read-only state is worked out below, which may depend on it.
    // When the effect both clears the reduction and follows the flag, the test against "S" then
    // sees "N" and the percentage is left open for editing.
    dados.FieldByName("PERREDUCAOZERADA").SetAsString("N");
  }
  if (aliquota) aliquota->setReadOnly(!e.aliquotaEditavel);
  if (zero) zero->setEnabled(e.reducaoZeroHabilitada);
  if (reducao)
    reducao->setReadOnly(e.reducaoSeguiReducaoZero ? dados.FieldByName("PERREDUCAOZERADA").AsString() == "S"
                                                   : e.reducaoSomenteLeitura);
}
}  // namespace

void TForm_Cadastro_Produto::CstSaidaMudou() {
  // This rule and CsosnMudou split the regimes between them by the same test, so for a given
  // regime one of the two acts and the other returns.
  if (regras::UsaCsosn(RegimeTributario) || !cdsDados.Active()) return;
  EditaDados();
  // Some CSTs have no effect defined; the values and the editors then stay as they were.
  if (const auto e = regras::EfeitoCstSaida(Int("CODCSTSAIDA"))) Aplica(this, cdsDados, *e);
}

void TForm_Cadastro_Produto::CsosnMudou() {
  if (!regras::UsaCsosn(RegimeTributario) || !cdsDados.Active()) return;
  EditaDados();
  // The effect depends on the exit CFOP as well as on the CSOSN, and is worked out when the CSOSN
  // is chosen; LigaRegras connects no rule to the exit CFOP combo.
  Aplica(this, cdsDados, regras::EfeitoCsosn(Int("CODCFOPSAIDA"), Int("CODCSOSN")));
}

void TForm_Cadastro_Produto::CfopEntradaMudou() {
  if (!cdsDados.Active()) return;
  // The product goes into edit state in every regime, even though the derived fields below are set
  // in one regime only.
  EditaDados();
  if (RegimeTributario != regras::kLucroReal) return;
  const auto e = regras::EfeitoCfopEntradaLucroReal(Int("CODCFOPENTRADA"));
  if (!e) return;
  // The type and the entry CST are optional parts of the effect and are left alone when it does
  // not give them, whereas PIS and COFINS both receive the same CST. They are written here one by
  // one because writing a field does not trigger CstPisCofinsMudou.
  if (e->tipo) cdsDados.FieldByName("TIPO").SetValue(Variant(std::int64_t{*e->tipo}));
  if (e->cstEntrada) cdsDados.FieldByName("CODCSTENTRADA").SetValue(Variant(std::int64_t{*e->cstEntrada}));
  cdsDados.FieldByName("CODCSTPISENTRADA").SetValue(Variant(std::int64_t{e->cstPisCofinsEntrada}));
  cdsDados.FieldByName("CODCSTCOFINSENTRADA").SetValue(Variant(std::int64_t{e->cstPisCofinsEntrada}));
}

void TForm_Cadastro_Produto::CstPisCofinsMudou(const char* origem, const char* destino) {
  if (!cdsDados.Active()) return;
  // With both sides equal nothing has to be copied, and the product is not put into edit state for
  // it.
  if (Int(origem) == Int(destino)) return;
  EditaDados();
  cdsDados.FieldByName(destino).SetValue(cdsDados.FieldByName(origem).Value());
  // The nature of revenue belongs to the exit CSTs, so a change on the entry side ends here.
  if (!std::string_view(origem).ends_with("SAIDA")) return;
  // The copy above must come first: FiltraNaturezaReceita reads the exit PIS CST, and when the
  // user changed COFINS that field has just received its new value. The filter in turn has to be
  // in place before the Locate below, which is meant to find only natures still on offer.
  FiltraNaturezaReceita();
  // A nature the new CST does not take goes with the old one (the EFD-Contribuições lists each under its CSTs).
  auto& natureza = cdsDados.FieldByName("CODNATUREZARECEITA");
  if (!natureza.IsNull() && cdsNaturezaReceita.Active() && !cdsNaturezaReceita.Locate("CODIGO", {natureza.Value()}))
    natureza.Clear();
}

// Only the natures of the product's exit PIS/COFINS CST are offered; without one, all of them.
void TForm_Cadastro_Produto::FiltraNaturezaReceita() {
  if (!cdsNaturezaReceita.Active() || !cdsNaturezaReceita.FindField("CSTPISCOFINS")) return;
  // Stays empty when no product is loaded, when it has no exit PIS CST, or when the key has no
  // text in the list; in these cases the filter is switched off.
  std::optional<std::string> cst;
  // The natures refer to the CST by its text while the product stores a key, so the key is
  // translated before comparing.
  if (cdsDados.Active() && !cdsDados.IsEmpty() && Int("CODCSTPISSAIDA") > 0)
    cst = lote::TextoCstPisCofins(cdsCstPis, cdsDados.FieldByName("CODCSTPISSAIDA").Value());
  if (!cst) {
    cdsNaturezaReceita.SetFiltered(false);
    return;
  }
  // The filter keeps its own copy of the text because the dataset goes on calling it after this
  // method has returned.
  const std::string texto = *cst;
  cdsNaturezaReceita.SetFilter([texto](const qv::data::Registro& r) { return r["CSTPISCOFINS"].AsString() == texto; });
  cdsNaturezaReceita.SetFiltered(true);
}

void TForm_Cadastro_Produto::AplicaReducaoZerada() {
  auto* zero = findChild<QCheckBox*>(QStringLiteral("cbReducaoZero"));
  auto* reducao = findChild<QLineEdit*>(QStringLiteral("edtPercentualRedBC"));
  // When the CST or CSOSN rule has disabled the box, that rule also decides the state of the
  // percentage editor, and it is not to be changed here.
  if (!zero || !zero->isEnabled() || !cdsDados.Active()) return;
  if (cdsDados.FieldByName("PERREDUCAOZERADA").AsString() == "S") {
    EditaDados();
    // Ticking the box sets the percentage to 0 and locks it. Unticking opens the editor again but
    // does not bring back the earlier percentage.
    cdsDados.FieldByName("PERCENTUALREDBC").SetValue(Variant(0.0));
    if (reducao) reducao->setReadOnly(true);
  } else if (reducao) {
    reducao->setReadOnly(false);
  }
}

void TForm_Cadastro_Produto::UnidadeSaidaMudou() {
  if (!cdsDados.Active()) return;
  EditaDados();
  const std::int64_t unidade = Int("CODUNIDADESAIDA");
  auto* balanca = findChild<QCheckBox*>(QStringLiteral("cbBalanca"));
  // The scale flag is open to the units with keys 1 and 3. For another unit the box is disabled
  // and the flag goes to "N", so that a value set under the former unit does not remain.
  const bool pesavel = unidade == 1 || unidade == 3;
  if (balanca) balanca->setEnabled(pesavel);
  if (!pesavel) cdsDados.FieldByName("BALANCA").SetAsString("N");
  const std::int64_t tributada = Int("CODUNIDADETRIBUTADA");
  // The taxed unit follows the exit unit until the user gives it a different one. With the exit
  // unit going from 1 to 3, a taxed unit of 1 or none becomes 3 with quantity 1, while a taxed
  // unit of 2 is kept along with its quantity.
  if (tributada == 0 || tributada == unidadeSaidaAnterior_) {
    cdsDados.FieldByName("CODUNIDADETRIBUTADA").SetValue(Variant(unidade));
    cdsDados.FieldByName("QUANTIDADETRIBUTADA").SetValue(Variant(1.0));
  }
  // Updated last, because the comparison above needs the unit in force before this change. Code
  // that loads another product has to set it too, or the comparison would use the former product's
  // unit.
  unidadeSaidaAnterior_ = unidade;
}

// ---------------------------------------------------------------- cost, markup and price

void TForm_Cadastro_Produto::CalculaMarkupPorPreco() {
  if (!EmEdicaoDados()) return;
  // The rule returns nothing when no markup can be worked out from the two values; the old markup
  // then stays, but the gross profit is refreshed in either case.
  if (const auto m = regras::MarkupPorPreco(Num("CUSTO"), Num("PRECO")))
    cdsDados.FieldByName("MARKUP").SetValue(Variant(*m));
  CalculaLucroBruto();
}

void TForm_Cadastro_Produto::CalculaPrecoPorMarkup() {
  if (!EmEdicaoDados()) return;
  // As with the markup, a price that cannot be derived leaves the field alone. The profit is
  // calculated afterwards so that it uses the new price.
  if (const auto p = regras::PrecoPorMarkup(Num("CUSTO"), Num("MARKUP")))
    cdsDados.FieldByName("PRECO").SetValue(Variant(*p));
  CalculaLucroBruto();
}

void TForm_Cadastro_Produto::CalculaLucroBruto() {
  if (!EmEdicaoDados()) return;
  // A plain difference per unit: price 15 and cost 10 give 5, and price 8 with the same cost gives
  // -2. An empty field has to read as 0 through Num for this to hold.
  cdsDados.FieldByName("VALORLUCROBRUTO").SetValue(Variant(Num("PRECO") - Num("CUSTO")));
}

void TForm_Cadastro_Produto::GerarReferencia() {
  if (!EmEdicaoDados()) return;
  // The clock is read once and then split, so the date and the time belong to the same instant
  // even when midnight falls between the calls.
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate d = agora.date();
  const QTime t = agora.time();
  cdsDados.FieldByName("REFERENCIA")
      .SetAsString(regras::GeraReferencia(d.day(), d.month(), d.year(), t.minute(), t.second(), t.msec()));
}

// ---------------------------------------------------------------- pickers

namespace {

// A server picker: the typed code read by `coluna` (a code that is no number finds nothing); none
// found opens the look-up; the pick, or nothing.
std::unique_ptr<TClasseBase> Escolhe(const char* classe, const char* coluna, const std::string& valor, bool dialogo,
                                     const char* fixo = nullptr, Variant valorFixo = {}) {
  // The object serves as both filter and result. A typed code is read directly and returned when
  // it yields a key above 0; otherwise the same object is handed to the search window, which gives
  // back the pick. The caller owns what is returned, and null means that nothing was chosen.
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  // The fixed condition narrows the direct read as well as the search: a subgroup code is looked
  // for within the product's group, and a person among suppliers.
  if (fixo) objeto->SetFiltro(fixo, qv::core::tcIgual, valorFixo, {}, true);
  if (!dialogo) {
    // "12" filters the column by 12 and reads. "abc" reads nothing, so the key stays at 0 and the
    // flow goes on to the search.
    if (const auto n = qv::data::ParseInteiro(valor)) {
      objeto->SetFiltro(coluna, qv::core::tcIgual, Variant(*n));
      objeto->Read();
    }
    if (objeto->GetCampo("CODIGO").TryInt64().value_or(0) > 0) return objeto;
    // A code nobody has opens the search over the register, from which a new row can be included.
    objeto->LimpaFiltro();
    // The fixed condition is set again after the filters were cleared; without it the search would
    // offer, for instance, subgroups of other groups.
    if (fixo) objeto->SetFiltro(fixo, qv::core::tcIgual, valorFixo, {}, true);
  }
  // The object is moved into the search and replaced by its answer, so nothing set on it before
  // can be relied on afterwards.
  objeto = gui::TPesquisa::PesquisaClasse(std::move(objeto));
  if (objeto && objeto->GetCampo("CODIGO").TryInt64().value_or(0) > 0) return objeto;
  return nullptr;
}

// Fills (or, without a pick, clears) the key, description and external-code fields.
void Preenche(DataSet& dados, const TClasseBase* o, std::initializer_list<std::pair<const char*, const char*>> campos) {
  // The pairs are destination and source. Without an object the source is not read, which is why
  // callers that just want to clear pass "" there. The record is put into edit state in both
  // cases.
  if (!janelas::EmEdicao(dados)) dados.Edit();
  for (const auto& [destino, origem] : campos) {
    if (o) dados.FieldByName(destino).SetValue(o->GetCampo(origem));
    else dados.FieldByName(destino).Clear();
  }
}


// The server pickers of the general tab: the class, its look-up column and the product fields
// filled from its key, description and external code.
struct PickerServidor {
  // `coluna` works twice: Escolhe filters the register by it, and its value is then copied into
  // the product field named by `externo`.
  const char* classe;
  const char* coluna;
  const char* chave;
  const char* nome;
  const char* externo;
  const char* editor;  // the code editor that gets the focus back
};
constexpr PickerServidor kGrupo{"TGrupo", "CODIGOEXTERNO", "CODGRUPO", "NOMEGRUPO", "CODGRUPOEXTERNO",
                                "edtCodigoGrupoProduto"};
// The subgroup's external code is in a column of its own name, unlike the other three registers
// here.
constexpr PickerServidor kSubGrupo{"TSubGrupo", "CODEXSUBGRUPO", "CODSUBGRUPO", "NOMESUBGRUPO", "CODSUBGRUPOEXTERNO",
                                   "edtCodigoSubGrupoProduto"};
constexpr PickerServidor kMarca{"TMarca", "CODIGOEXTERNO", "CODMARCA", "NOMEMARCA", "CODMARCAEXTERNO",
                                "edtCodigoMarcaProduto"};
constexpr PickerServidor kFabricante{"TFabricante", "CODIGOEXTERNO", "CODFABRICANTE", "NOMEFABRICANTE",
                                     "CODFABRICANTEEXTERNO", "edtCodigoFabricanteProduto"};

// Enter on an empty code clears the fields (`limpaVazio`) or does nothing; a search left without a
// pick gives the focus back to the code.
void Pesquisa(QWidget& janela, DataSet& dados, const PickerServidor& p, const std::string& valor, bool abreDialogo,
              bool limpaVazio, const char* fixo = nullptr, Variant valorFixo = {}) {
  if (!dados.Active()) return;
  if (!abreDialogo && valor.empty()) {
    // For the pickers that pass true, Enter on an emptied code is how the user removes the link;
    // key, name and code go together so that no part of it is left behind.
    if (limpaVazio) Preenche(dados, nullptr, {{p.chave, ""}, {p.nome, ""}, {p.externo, ""}});
    return;
  }
  auto o = Escolhe(p.classe, p.coluna, valor, abreDialogo, fixo, std::move(valorFixo));
  // Without a pick the pointer is null and the three fields are cleared, so abandoning the search
  // also removes what was chosen before.
  Preenche(dados, o.get(), {{p.chave, "CODIGO"}, {p.nome, "DESCRICAO"}, {p.externo, p.coluna}});
  // After the Enter that moves on to the next editor.
  if (!o && !abreDialogo)
    if (auto* e = janela.findChild<QLineEdit*>(QString::fromLatin1(p.editor)))
      QTimer::singleShot(0, e, [e] {
        // The wait of 0 ms lets the current key press finish first; focusing at once would be
        // undone by the move to the next editor. The editor is also the timer's context, so
        // nothing runs if it is destroyed meanwhile.
        e->setFocus();
        e->selectAll();
      });
}

}  // namespace

void TForm_Cadastro_Produto::PesquisaGrupo(const std::string& valor, bool abreDialogo) {
  Pesquisa(*this, cdsDados, kGrupo, valor, abreDialogo, true);
}

void TForm_Cadastro_Produto::PesquisaSubGrupo(const std::string& valor, bool abreDialogo) {
  if (!cdsDados.Active()) return;
  // A subgroup has a meaning only inside a group, so without one the user is warned and the three
  // subgroup fields are cleared.
  if (Int("CODGRUPO") == 0) {
    gui::API::Mensagem("Grupo Inválido para a pesquisa de sub grupo!", qv::core::TmAdvertencia);
    Preenche(cdsDados, nullptr, {{kSubGrupo.chave, ""}, {kSubGrupo.nome, ""}, {kSubGrupo.externo, ""}});
    return;
  }
  // Enter on an empty code leaves the current subgroup in place, unlike for group, brand and
  // manufacturer.
  Pesquisa(*this, cdsDados, kSubGrupo, valor, abreDialogo, false, "CODGRUPO", Variant(Int("CODGRUPO")));
}

void TForm_Cadastro_Produto::PesquisaMarca(const std::string& valor, bool abreDialogo) {
  Pesquisa(*this, cdsDados, kMarca, valor, abreDialogo, true);
}

void TForm_Cadastro_Produto::PesquisaFabricante(const std::string& valor, bool abreDialogo) {
  Pesquisa(*this, cdsDados, kFabricante, valor, abreDialogo, true);
}

void TForm_Cadastro_Produto::PesquisaSetor(const std::string& valor, bool abreDialogo) {
  if (!cdsDados.Active()) return;
  EditaDados();
  const Variant empresa(qv::core::SessaoAtiva().IDEmpresa());
  // Locate does more than answer: it leaves the cursor on the row of the session's company, and
  // the Delete or Edit below acts on that row. Rows of other companies are not touched.
  const bool temLinha = cdsProdutoSetor.Locate("CODEMPRESA", {empresa});
  std::unique_ptr<TClasseBase> setor;
  // An empty value without the search window skips the look-up, which leads to the removal below.
  // A search abandoned without a pick ends in the same way.
  if (abreDialogo || !valor.empty()) setor = Escolhe("TSetor", "CODIGOEXTERNO", valor, abreDialogo);
  if (!setor) {
    if (temLinha) cdsProdutoSetor.Delete();
  } else {
    if (temLinha) cdsProdutoSetor.Edit();
    else cdsProdutoSetor.Append();
    cdsProdutoSetor.FieldByName("CODEMPRESA").SetValue(empresa);
    cdsProdutoSetor.FieldByName("CODSETOR").SetValue(setor->GetCampo("CODIGO"));
    cdsProdutoSetor.FieldByName("DESCRICAOSETOR").SetValue(setor->GetCampo("DESCRICAO"));
    cdsProdutoSetor.FieldByName("CODIGOEXSETOR").SetValue(setor->GetCampo("CODIGOEXTERNO"));
    // A product not yet stored has no key above 0, so its sector row is left without the product's
    // key at this point.
    if (Int("CODIGO") > 0) cdsProdutoSetor.FieldByName("CODPRODUTO").SetValue(Variant(Int("CODIGO")));
    cdsProdutoSetor.Post();
  }
  // The editors are not bound to this dataset, so the change has to be shown explicitly.
  MostraSetor();
}

void TForm_Cadastro_Produto::MostraSetor() {
  auto* codigo = findChild<QLineEdit*>(QStringLiteral("edtCodigoSetorProduto"));
  auto* nome = findChild<QLineEdit*>(QStringLiteral("edtNomeSetorProduto"));
  if (!codigo || !nome) return;
  // Looks for the row of the session's company and shows blanks when there is none, so that a
  // sector from the previously shown product does not stay on screen.
  const bool tem = cdsProdutoSetor.Active() &&
                   cdsProdutoSetor.Locate("CODEMPRESA", {Variant(qv::core::SessaoAtiva().IDEmpresa())});
  codigo->setText(tem ? QString::fromStdString(cdsProdutoSetor.FieldByName("CODIGOEXSETOR").AsString()) : QString());
  nome->setText(tem ? QString::fromStdString(cdsProdutoSetor.FieldByName("DESCRICAOSETOR").AsString()) : QString());
}

// The ANP code is looked up in the cached list; not found, its search window opens over the list.
void TForm_Cadastro_Produto::PesquisaAnp(const std::string& valor, bool abreDialogo) {
  if (!cdsDados.Active()) return;
  EditaDados();
  // Copies from the current row of cdsAnp, so it may be called with true only after a Locate has
  // succeeded. With false it clears the key, the description and the code together.
  auto preenche = [this](bool achou) {
    for (const auto& [destino, origem] : {std::pair{"ANP", "CODIGO"}, std::pair{"DESCRICAOANP", "DESCRICAO"},
                                          std::pair{"CODIGOANP", "CODIGOANP"}}) {
      if (achou) cdsDados.FieldByName(destino).SetValue(cdsAnp.FieldByName(origem).Value());
      else cdsDados.FieldByName(destino).Clear();
    }
  };
  if (!abreDialogo && valor.empty()) return preenche(false);
  // The code is compared as text and goes unconverted, unlike in Escolhe, which turns it into an
  // integer.
  bool achou = !abreDialogo && cdsAnp.Active() && cdsAnp.Locate("CODIGOANP", {Variant(valor)});
  if (!achou) {
    auto o = gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TAnp"), &cdsAnp);
    // The pick comes back as an object, so the list is positioned again by its key before the
    // copy. A search without a pick leaves this false and clears the fields.
    achou = o && o->GetCampo("CODIGO").TryInt64().value_or(0) > 0 && cdsAnp.Locate("CODIGO", {o->GetCampo("CODIGO")});
  }
  preenche(achou);
}

void TForm_Cadastro_Produto::PesquisaFornecedorFiltro(const std::string& valor, bool abreDialogo) {
  auto o = Escolhe("TPessoa", "CODIGOEXTERNO", valor, abreDialogo, "FORNECEDOR", Variant("S"));
  // Leaving the search without a pick keeps the filter as it was; removing it is the work of
  // LimpaDadosFornecedor.
  if (!o) return;
  // The supplier's key travels in the editor's "codigo" property because the text shows the
  // external code, which is a different number. Code that filters by supplier has to read the
  // property.
  edtbtnFiltroFornecedor->setProperty("codigo", QVariant::fromValue<qlonglong>(o->GetCampo("CODIGO").TryInt64().value_or(0)));
  edtbtnFiltroFornecedor->setText(QString::fromStdString(o->GetCampo("CODIGOEXTERNO").AsString()));
  auto c = [&o](const char* campo) { return o->GetCampo(campo).AsString(); };
  // A filled CNPJ decides that the supplier is a company, and the document and state registration
  // lines then take the company's fields. For a person the Suframa line remains with no value.
  const bool juridica = !qv::text::Apara(c("CNPJ")).empty();
  const std::pair<const char*, std::string> linhas[] = {
      {juridica ? " - CNPJ: " : " - CPF: ", juridica ? c("CNPJ") : c("CPF")},
      {" - IE: ", juridica ? c("IEJURIDICA") : c("IEFISICA")},
      {" - Suframa: ", juridica ? c("SUFRAMA") : std::string()},
      {" - Fone: ", c("TELEFONE1")},
      {" - CEP: ", c("CEP")},
      {" - Logradouro: ", c("LOGRADOURO")},
      {" - Complemento: ", c("COMPLEMENTOENDERECO")},
      {" - Número: ", c("NUMERO")},
      {" - Bairro: ", c("BAIRRO")},
      {" - Código Município: ", c("CODMUNICIPIO")},
      {" - Município: ", c("MUNICIPIO")},
      {" - UF: ", c("UF")},
      {" - Código País: ", c("CODPAIS")},
      {" - País: ", c("NOMEPAIS")}};
  std::string dica = " Dados do Fornecedor:\r\n - Nome: " + c("NOME");
  for (const auto& [rotulo, texto] : linhas) dica += "\r\n" + std::string(rotulo) + texto;
  imgFiltroFornecedor->setToolTip(QString::fromStdString(dica));
}

void TForm_Cadastro_Produto::LimpaDadosFornecedor() {
  // A key of 0 stands for no supplier. The editor's text is not changed here.
  edtbtnFiltroFornecedor->setProperty("codigo", QVariant::fromValue<qlonglong>(0));
  imgFiltroFornecedor->setToolTip(QStringLiteral(" - Sem Fornecedor Filtrado!"));
}

void TForm_Cadastro_Produto::PesquisaFornecedorUltimasCompras(const std::string& valor, bool abreDialogo) {
  // Takes suppliers only, as the filter above does, but keeps the pick in the editors of the last
  // purchases, so the two choices are independent.
  auto o = Escolhe("TPessoa", "CODIGOEXTERNO", valor, abreDialogo, "FORNECEDOR", Variant("S"));
  if (!o) return;
  edtbtnCodExFornecedorUltimasCompras->setProperty("codigo", QVariant::fromValue<qlonglong>(o->GetCampo("CODIGO").TryInt64().value_or(0)));
  edtbtnCodExFornecedorUltimasCompras->setText(QString::fromStdString(o->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeFornecedorUltimasCompras->setText(QString::fromStdString(o->GetCampo("NOME").AsString()));
}

void TForm_Cadastro_Produto::PesquisaNcm(const std::string& valor, bool abreDialogo) {
  if (!cdsDados.Active()) return;
  EditaDados();
  // Key and code are cleared as a pair, so the product is not left with a visible NCM whose key is
  // missing or the reverse. Every way out of this method without an NCM goes through here.
  auto limpa = [this] {
    cdsDados.FieldByName("CODNCM").Clear();
    cdsDados.FieldByName("NCM").Clear();
  };
  if (!abreDialogo && valor.empty()) return limpa();
  // The typed text is brought into the form used by the list before it is compared.
  const std::string ncm = regras::NcmPesquisa(valor);
  bool achou = !abreDialogo && cdsNcm.Active() && cdsNcm.Locate("NCM", {Variant(ncm)});
  if (!achou) {
    auto o = gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TNcm"), &cdsNcm);
    if (!o || o->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return limpa();
    // The fields are copied from the list's current row, so the pick has to be found there too;
    // one that is not in the list counts as no pick.
    achou = cdsNcm.Locate("CODIGO", {o->GetCampo("CODIGO")});
    if (!achou) return limpa();
  }
  cdsDados.FieldByName("CODNCM").SetValue(cdsNcm.FieldByName("CODIGO").Value());
  cdsDados.FieldByName("NCM").SetValue(cdsNcm.FieldByName("NCM").Value());
  // Called once the NCM is in the record, because PesquisaCest, which this may open, takes the NCM
  // for its title from there.
  SugereCestPorNcm(cdsNcm.FieldByName("NCM").AsString());
}

void TForm_Cadastro_Produto::PesquisaCest(const std::string& valor, bool abreDialogo) {
  if (!cdsDados.Active()) return;
  EditaDados();
  // An empty value is not a removal here, as it is in PesquisaNcm: it opens the search, and
  // leaving that without a pick is what clears the fields.
  bool achou = !abreDialogo && !valor.empty() && cdsCest.Active() && cdsCest.Locate("CEST", {Variant(valor)});
  if (!achou) {
    // Over the list the product's NCM left (its longest prefix's CESTs) the window says whose they are.
    const std::string ncm = cdsDados.FieldByName("NCM").IsNull() ? std::string() : cdsDados.FieldByName("NCM").AsString();
    // The filter on cdsCest is the one SugereCestPorNcm leaves behind, so its presence tells that
    // the list is already narrowed to the NCM. Over the full list the title is just "CEST".
    const std::string descricao = cdsCest.Filtered() && !ncm.empty() ? "CEST do NCM " + ncm : std::string("CEST");
    auto o = gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TCest"), &cdsCest, descricao);
    achou = o && o->GetCampo("CODIGO").TryInt64().value_or(0) > 0 && cdsCest.Locate("CODIGO", {o->GetCampo("CODIGO")});
  }
  if (!achou) {
    cdsDados.FieldByName("CODCEST").Clear();
    cdsDados.FieldByName("CEST").Clear();
    return;
  }
  cdsDados.FieldByName("CODCEST").SetValue(cdsCest.FieldByName("CODIGO").Value());
  cdsDados.FieldByName("CEST").SetValue(cdsCest.FieldByName("CEST").Value());
}

void TForm_Cadastro_Produto::SugereCestPorNcm(const std::string& ncm) {
  if (!cdsCest.Active()) return;
  // The filter of the former NCM is removed first. If no prefix of the new one is covered, it
  // stays off and the search offers the whole list.
  cdsCest.SetFiltered(false);
  // A CEST lists the NCMs (or their prefixes) it covers.
  const auto cobre = [](const std::string& p) {
    return [p](const qv::data::Registro& r) { return regras::CestCobre(r["NCM"].AsString(), p); };
  };
  // The rule proposes prefixes and this callback answers whether any CEST covers them, by
  // filtering the list and testing for rows. It switches the filter off again each time, so an
  // answer does not depend on the previous one.
  const std::string prefixo = regras::PrefixoCest(ncm, [&](const std::string& p) {
    cdsCest.SetFilter(cobre(p));
    cdsCest.SetFiltered(true);
    const bool achou = !cdsCest.IsEmpty();
    cdsCest.SetFiltered(false);
    return achou;
  });
  if (prefixo.empty()) return;
  // The prefix that was found is applied once more, because the callback left the filter off. This
  // time it remains, and later searches by PesquisaCest run over the narrowed list.
  cdsCest.SetFilter(cobre(prefixo));
  cdsCest.SetFiltered(true);
  cdsCest.First();
  // A single candidate is taken without asking. With several, the search opens over them and the
  // user chooses; leaving it without a pick clears the CEST.
  if (cdsCest.RecordCount() == 1) {
    cdsDados.FieldByName("CODCEST").SetValue(cdsCest.FieldByName("CODIGO").Value());
    cdsDados.FieldByName("CEST").SetValue(cdsCest.FieldByName("CEST").Value());
  } else {
    PesquisaCest({}, true);
  }
}

}  // namespace qv::registers
