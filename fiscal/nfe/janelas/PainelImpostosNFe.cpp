/*
 * Builds the tax tab of a note's item as groups of editors bound to the window's cdsItens row, and
 * keeps a map from field name to editor so that locks can be set by name. An edit goes back to the
 * window or through the calc functions: the row is read into an item, computed, and written back
 * with LinhaDoItem. The panel also observes cdsItens, and a change of the row reaches
 * AplicaRegras, which opens or shuts the editors and picks the groups to show. Five of the code
 * lists are not filled until the first show, so showEvent has to load them before it applies the
 * rules. Writes to the row made here require the item to be in insert or edit state.
 */
#include "fiscal/nfe/janelas/PainelImpostosNFe.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/data/DataSetVivo.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSetState;

namespace {

// The base modalities of ICMS-ST of the NF-e layout (modBCST).
constexpr std::pair<int, const char*> kModalidadesSt[] = {
    {0, "0 - Preço tabelado ou máximo sugerido"}, {1, "1 - Lista Negativa (valor)"},
    {2, "2 - Lista Positiva (valor)"},           {3, "3 - Lista Neutra (valor)"},
    {4, "4 - Margem Valor Agregado (%)"},        {5, "5 - Pauta (valor)"},
    {6, "6 - Valor da Operação"}};

// Fields the kernel fills: shown, never typed.
constexpr const char* kCalculados[] = {"MVAAJUSTADO",   "VALORBCFCP",    "VALORICMSFCP",
                                       "VALORBCFCPST",  "VALORICMSFCPST", "ALIQUOTACREDITOSIMPLES",
                                       "VALORCREDITOICMSSIMPLES", "VALORBCIPI", "VALORIPI",
                                       "VALORPIS",      "VALORCOFINS",    "VALORISS",
                                       "VALOROUTROS",   "VALORISENTO",    "QUANTBCPRODPIS",
                                       "VALORALIQPRODPIS", "QUANTBCPRODCOFINS", "VALORALIQPRODCOFINS",
                                       "VALORBCUFDESTINO", "VALORBCFCPUFDESTINO", "PERCENTICMSUFDESTINO",
                                       "PERCENTICMSINTER", "PERCENTICMSINTERPART", "VALORICMSUFDEST",
                                       "VALORICMSUFREMET", "BCMONORET",    "VALORICMSMONORET",
                                       "IMPOSTOFEDERAL", "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL",
                                       "VALORIMPOSTOITEM"};

// The reasons of an ICMS relief the layout lists (motDesICMS), by their code.
constexpr std::pair<int, const char*> kMotivosDesoneracao[] = {
    {1, "Táxi"},
    {2, "Deficiente Físico"},
    {3, "Produtor Agropecuário"},
    {4, "Frotista/Locadora"},
    {5, "Diplomático/Consular"},
    {6, "Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução 714/88 e 790/94 – "
        "CONTRAN e suas alterações)"},
    {7, "SUFRAMA"},
    {8, "Venda a Órgãos Públicos"},
    {9, "outros. (v2.0)"},
    {10, "Deficiente Condutor (Convênio ICMS 38/12). (v3.1)"},
    {11, "Deficiente não Condutor (Convênio ICMS 38/12). (v3.1)"},
    {12, "Órgão Fomento"},
    {16, "Olimpíadas Rio 2016"},
    {90, "Solicitado pelo Fisco"},
};

// A service's ISS fields the user types, all open or all shut together.
constexpr const char* kCamposIss[] = {"ALIQUOTAISS",     "VALORBCISS",     "VALORDEDUCAOISS", "VALORDESCINCISS",
                                      "VALORDESCCONDISS", "VALOROUTROSISS", "VALORISSRET",     "CODMUNINC",
                                      "CODMUNGER"};

// The PERCDESCMXM of the refusal as the user typed it: no trailing zeros, decimal comma.
std::string PercentualTexto(qv::data::Currency valor) {
  // Four decimals first, then the zeros go from the right: "12,5000" becomes "12,5". The comma
  // stops the loop, so in "10,0000" the zero of the ten is kept.
  std::string t = valor.Formata(4);
  while (!t.empty() && t.back() == '0') t.pop_back();
  // A whole number is left with a bare comma, "10,", which goes too and gives "10".
  if (!t.empty() && t.back() == ',') t.pop_back();
  return t;
}

// A locked figure reads as one: the window's colour behind it instead of the edit's.
void TravaEdicao(QLineEdit* e, bool editavel) {
  // Read-only rather than disabled, so a locked figure can still be selected and copied.
  e->setReadOnly(!editavel);
  QPalette p = e->palette();
  // Both colours come from the application's palette, not from the edit's own, which may already
  // hold the locked colour. Unlocking therefore restores the normal background however often the
  // lock has changed.
  p.setColor(QPalette::Base, QApplication::palette().color(editavel ? QPalette::Base : QPalette::Window));
  e->setPalette(p);
}

}  // namespace

// Fills the two fixed lists in memory, then creates the groups with the small helpers below, then
// shuts the computed fields, and registers as an observer last. The order matters: the helpers
// fill editores_, which the locking by name reads, and AplicaRegras uses the group pointers
// without testing them. The helpers that capture by reference are for use inside this constructor;
// what is handed to connect captures this or copies, because it runs long after the locals are
// gone.
TPainelImpostosNFe::TPainelImpostosNFe(TForm_Cadastro_NFe& janela, QWidget* parent) : QWidget(parent), j_(janela) {
  setObjectName(QStringLiteral("pnImpostosItem"));
  cdsModalidadeSt.AddFieldDef("CODIGO", qv::core::ftInteger);
  cdsModalidadeSt.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsModalidadeSt.CreateDataSet();
  for (const auto& [codigo, texto] : kModalidadesSt) {
    cdsModalidadeSt.Append();
    cdsModalidadeSt.FieldByName("CODIGO").SetValue(Variant(codigo));
    cdsModalidadeSt.FieldByName("DESCRICAO").SetValue(Variant(texto));
    cdsModalidadeSt.Post();
  }

  cdsMotivoDesoneracao.AddFieldDef("CODIGO", qv::core::ftInteger);
  // Wider than the 60 of the modalities, since the text of reason 6 alone runs well past that.
  cdsMotivoDesoneracao.AddFieldDef("DESCRICAO", qv::core::ftString, 200);
  cdsMotivoDesoneracao.CreateDataSet();
  // The codes have gaps (12 is followed by 16, then 90), so a row's position in the list is never
  // its code; the combo looks rows up by CODIGO.
  for (const auto& [codigo, texto] : kMotivosDesoneracao) {
    cdsMotivoDesoneracao.Append();
    cdsMotivoDesoneracao.FieldByName("CODIGO").SetValue(Variant(codigo));
    cdsMotivoDesoneracao.FieldByName("DESCRICAO").SetValue(Variant(texto));
    cdsMotivoDesoneracao.Post();
  }

  auto& itens = j_.cdsItens;
  auto* rolagem = new QScrollArea(this);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* corpo = new QWidget;
  // The scroll area takes ownership of corpo here, which is why it was created without a parent.
  rolagem->setWidget(corpo);
  auto* externo = new QVBoxLayout(this);
  externo->setContentsMargins(0, 0, 0, 0);
  externo->addWidget(rolagem);
  auto* grade = new QGridLayout(corpo);

  // Each group lays its label/editor pairs in `colunas` pairs a row.
  struct Grupo {
    QGroupBox* caixa;
    QGridLayout* g;
    int colunas;
    // Pairs placed so far. It gives the next free place, so whatever puts a widget in the group by
    // hand must also advance it.
    int n = 0;
  };
  // The box has no parent yet; it gets one when it is added to the outer grid at the end of the
  // constructor.
  auto grupo = [](const char* nome, const char* titulo, int colunas) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo));
    caixa->setObjectName(QString::fromLatin1(nome));
    return Grupo{caixa, new QGridLayout(caixa), colunas};
  };
  // Places a caption and its editor in the next free pair and records the editor under its field
  // name. A pair takes two grid columns: in a group of 4, the sixth pair (n = 5) lands on row 1,
  // with the caption in column 2 and the editor in column 3. The caption is returned so that a
  // caller can hide it together with its editor.
  auto poe = [this](Grupo& gr, const char* campo, const char* rotulo, QWidget* w) {
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    r->setBuddy(w);
    gr.g->addWidget(r, gr.n / gr.colunas, (gr.n % gr.colunas) * 2);
    gr.g->addWidget(w, gr.n / gr.colunas, (gr.n % gr.colunas) * 2 + 1);
    ++gr.n;
    editores_[campo] = w;
    return r;
  };
  auto numero = [&](Grupo& gr, const char* nome, const char* campo, const char* rotulo) {
    auto* e = EditorLigado<DbNumberEdit>(nome, itens, campo);
    // Leaving a tax figure runs the item's rules and taxes again, as the item panel's edits do.
    connect(e, &QLineEdit::editingFinished, this,
            [this] { qv::ui::guarded([this] { j_.ValidaInformacoesIcms(); }); });
    poe(gr, campo, rotulo, e);
  };
  // A combo that stores CODIGO in the item's field and shows the column `mostra` of the list. It
  // listens to activated, which Qt emits for a choice made by the user and not for a change made
  // by code, so a row that moves under the combo does not start `mudou`.
  auto combo = [&](Grupo& gr, const char* nome, const char* campo, const char* rotulo, qv::data::DataSet& lista,
                   const char* mostra, std::function<void()> mudou) {
    auto* c = EditorLigado<DbLookupCombo>(nome, itens, campo);
    c->SetLookup(&lista, "CODIGO", mostra);
    // With the adjust policy below, the width follows this minimum of characters instead of the
    // longest text of the list, which could otherwise push the group wider than the tab.
    c->setMinimumContentsLength(10);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(c, &QComboBox::activated, this, [mudou](int) { qv::ui::guarded(mudou); });
    auto* r = poe(gr, campo, rotulo, c);
    return std::pair<QWidget*, QWidget*>{r, c};
  };
  // A check box carries its own text, so the caption cell of its pair stays empty and the box goes
  // in the editor cell. Like activated, clicked comes from the user and not from setChecked.
  auto caixa = [&](Grupo& gr, const char* nome, const char* campo, std::function<void()> clicou) {
    auto* b = EditorLigado<DbCheckBox>(nome, itens, campo);
    b->setText(QStringLiteral("Red. a Zero"));
    connect(b, &QCheckBox::clicked, this, [clicou](bool) { qv::ui::guarded(clicou); });
    gr.g->addWidget(b, gr.n / gr.colunas, (gr.n % gr.colunas) * 2 + 1);
    ++gr.n;
    editores_[campo] = b;
  };

  // The figures are recomputed only while the row can be written, but the locks are applied in
  // both cases.
  const auto validaIcms = [this] {
    if (ItemEmEdicao()) j_.ValidaInformacoesIcms();
    AplicaRegras();
  };
  const auto pisCofins = [this] {
    if (ItemEmEdicao()) j_.CalculaValoresPisCofins();
    AplicaRegras();
  };

  auto icms = grupo("gbIcmsItem", "ICMS", 4);
  gbIcms_ = icms.caixa;
  {
    // Caption and combo are kept as a pair because AplicaRegras shows either this pair or the
    // CSOSN one, and a caption must not stay behind without its combo.
    auto [r, c] = combo(icms, "lcbCstItem", "CODCST", "CST", cdsCst, "CST", validaIcms);
    linhaCst_[0] = r;
    linhaCst_[1] = c;
  }
  {
    auto [r, c] = combo(icms, "lcbCsosnItem", "CODCSOSN", "CSOSN", cdsCsosn, "CSOSN", validaIcms);
    linhaCsosn_[0] = r;
    linhaCsosn_[1] = c;
  }
  // The goods' origin: the interstate rate and the XML's orig follow it.
  combo(icms, "lcbOrigemItem", "CODCSTORIGEM", "Origem", cdsCstOrigem, "DESCRICAO", validaIcms);
  // The helper fixes the click's target: the ICMS box clears PERCENTUALREDBC and recomputes ICMS,
  // while the box in the ST group passes true and clears PERCENTUALREDBCST instead.
  caixa(icms, "chkReducaoZerada", "PERREDUCAOZERADA", [this] { ReducaoZeradaClick("PERCENTUALREDBC", false); });
  numero(icms, "edBcIcmsItem", "VALORBCICMS", "Base ICMS");
  numero(icms, "edAliquotaIcmsItem", "ALIQUOTAICMS", "Aliq. ICMS");
  numero(icms, "edValorIcmsItem", "VALORICMS", "Valor ICMS");
  numero(icms, "edPercentualRedBc", "PERCENTUALREDBC", "% Red. BC");
  numero(icms, "edValorIcmsOp", "VALORICMSOP", "ICMS Operação");
  numero(icms, "edPercentDiferimento", "PERCENTDIFERIMENTO", "% Diferimento");
  numero(icms, "edValorIcmsDiferido", "VALORICMSDIFERIDO", "ICMS Diferido");
  numero(icms, "edPercentRedBcEfetiva", "PERCENTREDBCEFETIVA", "% Red. BC Efetiva");
  numero(icms, "edValorBcEfetiva", "VALORBCEFETIVA", "BC Efetiva");
  numero(icms, "edAliquotaIcmsEfetiva", "ALIQUOTAICMSEFETIVA", "Aliq. Efetiva");
  numero(icms, "edValorIcmsEfetivo", "VALORICMSEFETIVO", "ICMS Efetivo");
  numero(icms, "edAliquotaCreditoSimples", "ALIQUOTACREDITOSIMPLES", "Aliq. Crédito SN");
  numero(icms, "edValorCreditoSimples", "VALORCREDITOICMSSIMPLES", "Crédito SN");
  numero(icms, "edValorOutrosIcms", "VALOROUTROS", "Outros (fora da BC)");
  numero(icms, "edValorIsentoIcms", "VALORISENTO", "Isento (fora da BC)");

  auto st = grupo("gbIcmsStItem", "ICMS ST", 4);
  gbIcmsSt_ = st.caixa;
  combo(st, "lcbModalidadeBcSt", "MODBCST", "Modalidade BC", cdsModalidadeSt, "DESCRICAO",
        [this] { ModalidadeStChange(); });
  caixa(st, "chkReducaoStZerada", "PERREDUCAOSTZERADA", [this] { ReducaoZeradaClick("PERCENTUALREDBCST", true); });
  numero(st, "edMva", "MVA", "% MVA");
  numero(st, "edMvaAjustado", "MVAAJUSTADO", "% MVA Ajustado");
  numero(st, "edPercentualRedBcSt", "PERCENTUALREDBCST", "% Red. BC ST");
  numero(st, "edBcIcmsSt", "VALORBCICMSST", "Base ST");
  numero(st, "edAliquotaIcmsSt", "ALIQUOTAICMSST", "Aliq. ST");
  numero(st, "edValorIcmsSt", "VALORICMSST", "Valor ST");

  auto fcp = grupo("gbFcpItem", "FCP", 3);
  numero(fcp, "edPercentFcp", "PERCENTFCP", "% FCP");
  numero(fcp, "edBcFcp", "VALORBCFCP", "Base FCP");
  numero(fcp, "edValorFcp", "VALORICMSFCP", "Valor FCP");
  numero(fcp, "edPercentFcpSt", "PERCENTFCPST", "% FCP ST");
  numero(fcp, "edBcFcpSt", "VALORBCFCPST", "Base FCP ST");
  numero(fcp, "edValorFcpSt", "VALORICMSFCPST", "Valor FCP ST");
  numero(fcp, "edAliquotaSuportadaFcpSt", "ALIQUOTASUPFCPST", "Aliq. Suportada");

  // The interstate sharing of a final consumer's ICMS, as the item's rules compute it.
  auto difal = grupo("gbPartilhaIcmsItem", "Partilha ICMS UF Destino", 4);
  numero(difal, "edBcUfDestino", "VALORBCUFDESTINO", "Base UF Destino");
  numero(difal, "edBcFcpUfDestino", "VALORBCFCPUFDESTINO", "Base FCP UF Dest.");
  numero(difal, "edPercentIcmsUfDestino", "PERCENTICMSUFDESTINO", "Aliq. UF Destino");
  numero(difal, "edPercentIcmsInter", "PERCENTICMSINTER", "Aliq. Interestadual");
  numero(difal, "edPercentIcmsInterPart", "PERCENTICMSINTERPART", "% Partilha Destino");
  numero(difal, "edValorIcmsUfDest", "VALORICMSUFDEST", "ICMS UF Destino");
  numero(difal, "edValorIcmsUfRemet", "VALORICMSUFREMET", "ICMS UF Remetente");

  // The relief the user declares: its value and the layout's reason.
  auto deson = grupo("gbIcmsDesoneradoItem", "ICMS Desonerado", 2);
  numero(deson, "edValorIcmsDesoneracao", "VALORICMSDESONERACAO", "Valor Desonerado");
  // The empty callback is deliberate in effect: picking a reason starts no calculation and no
  // change of locks.
  combo(deson, "lcbMotivoDesoneracao", "MOTIVOICMSDESONERACAO", "Motivo", cdsMotivoDesoneracao, "DESCRICAO", [] {});

  // A fuel item: its ANP product (the code shown, the description beside it), the gas shares and the
  // single-phase ICMS.
  auto comb = grupo("gbCombustivelItem", "Combustível", 4);
  {
    auto [r, c] = combo(comb, "lcbAnpItem", "ANP", "Produto ANP", cdsAnp, "CODIGOANP", [this] {
      auto& i = j_.cdsItens;
      if (!ItemEmEdicao()) return;
      // ANP holds the list's CODIGO, while CODIGOANP and DESCRICAOANP are copies taken from the
      // list row found. When nothing is found, or the list is not open, both copies become null,
      // so the row never keeps the code and description of the product chosen before.
      const bool achou = cdsAnp.Active() && cdsAnp.Locate("CODIGO", {i.FieldByName("ANP").Value()});
      i.FieldByName("CODIGOANP").SetValue(achou ? cdsAnp.FieldByName("CODIGOANP").Value() : Variant::Null());
      i.FieldByName("DESCRICAOANP").SetValue(achou ? cdsAnp.FieldByName("DESCRICAO").Value() : Variant::Null());
      // Runs after the copies are written, so that the item's rules read the new product.
      j_.ValidaInformacoesIcms();
    });
    (void)r;
    (void)c;
  }
  {
    auto* d = EditorLigado<qv::core::gui::DbEdit>("edDescricaoAnpItem", itens, "DESCRICAOANP");
    TravaEdicao(d, false);
    poe(comb, "DESCRICAOANP", "Descrição ANP", d);
  }
  numero(comb, "edPercentGlp", "PERCENTGLP", "% GLP");
  numero(comb, "edPercentGnn", "PERCENTGNN", "% GNn");
  numero(comb, "edPercentGni", "PERCENTGNI", "% GNi");
  numero(comb, "edValorGlpPartida", "VALORGLPPARTIDA", "Valor Partida");
  numero(comb, "edAliquotaAdRem", "ALIQUOTAADREM", "Aliq. ad rem");
  numero(comb, "edBcMonoRet", "BCMONORET", "Qtd. Monof. Ret.");
  numero(comb, "edValorIcmsMonoRet", "VALORICMSMONORET", "ICMS Monof. Ret.");
  {
    auto* uf = EditorLigado<qv::core::gui::DbEdit>("edUfOrigemComb", itens, "UFORIGEM");
    uf->setMaxLength(2);
    poe(comb, "UFORIGEM", "UF Origem", uf);
  }
  numero(comb, "edPercentOrigem", "PERCENTORIGEM", "% Origem");
  numero(comb, "edPercentBio", "PERCENTBIO", "% Biodiesel");

  // The approximate tax burden shown to the buyer: the NCM's rates and the item's value of them.
  auto aprox = grupo("gbTributosAproxItem", "Tributos Aproximados", 2);
  numero(aprox, "edImpostoFederal", "IMPOSTOFEDERAL", "% Federal");
  numero(aprox, "edImpostoEstadual", "IMPOSTOESTADUAL", "% Estadual");
  numero(aprox, "edImpostoMunicipal", "IMPOSTOMUNICIPAL", "% Municipal");
  numero(aprox, "edValorImpostoItem", "VALORIMPOSTOITEM", "Valor Aprox.");

  auto ipi = grupo("gbIpiItem", "IPI", 3);
  combo(ipi, "lcbCstIpiItem", "CODCSTIPI", "CST IPI", cdsCstIpi, "CSTIPI", [this] { AplicaRegras(); });
  {
    // Made without the `caixa` helper, which gives its boxes the "Red. a Zero" text. A click
    // recomputes the IPI through the window.
    auto* b = EditorLigado<DbCheckBox>("chkIpiPercentual", itens, "IPIPERCENTUAL");
    b->setText(QStringLiteral("IPI em %"));
    connect(b, &QCheckBox::clicked, this, [this](bool) { qv::ui::guarded([this] { j_.CalculaValorIpi(); }); });
    ipi.g->addWidget(b, ipi.n / 2, (ipi.n % 2) * 2 + 1);
    ++ipi.n;
    editores_["IPIPERCENTUAL"] = b;
  }
  numero(ipi, "edIpi", "IPI", "IPI");
  numero(ipi, "edBcIpi", "VALORBCIPI", "Base IPI");
  numero(ipi, "edValorIpi", "VALORIPI", "Valor IPI");

  auto pc = grupo("gbPisCofinsItem", "PIS / COFINS", 4);
  combo(pc, "lcbCstPisItem", "CODCSTPIS", "CST PIS", cdsCstPis, "CSTPIS", pisCofins);
  numero(pc, "edBcPis", "VALORBCPIS", "Base PIS");
  numero(pc, "edAliquotaPis", "ALIQUOTAPIS", "Aliq. PIS");
  numero(pc, "edValorPis", "VALORPIS", "Valor PIS");
  combo(pc, "lcbCstCofinsItem", "CODCSTCOFINS", "CST COFINS", cdsCstCofins, "CSTCOFINS", pisCofins);
  numero(pc, "edBcCofins", "VALORBCCOFINS", "Base COFINS");
  numero(pc, "edAliquotaCofins", "ALIQUOTACOFINS", "Aliq. COFINS");
  numero(pc, "edValorCofins", "VALORCOFINS", "Valor COFINS");
  // A rate per unit (CST 03): the quantity taxed and the value of it.
  numero(pc, "edQuantBcProdPis", "QUANTBCPRODPIS", "Qtd. BC PIS");
  numero(pc, "edValorAliqProdPis", "VALORALIQPRODPIS", "Valor PIS/Unid.");
  numero(pc, "edQuantBcProdCofins", "QUANTBCPRODCOFINS", "Qtd. BC COFINS");
  numero(pc, "edValorAliqProdCofins", "VALORALIQPRODCOFINS", "Valor COFINS/Unid.");

  auto iss = grupo("gbIssItem", "Informações ISS", 4);
  gbIss_ = iss.caixa;
  numero(iss, "edtAliquotaIss", "ALIQUOTAISS", "Aliq.ISS");
  numero(iss, "edtBcIss", "VALORBCISS", "Bc ISS");
  numero(iss, "edtValorIss", "VALORISS", "Vl ISS");
  numero(iss, "edtValorIssRetido", "VALORISSRET", "Vl Retenção");
  numero(iss, "edtDeducaoIss", "VALORDEDUCAOISS", "Vl Dedução");
  numero(iss, "edtDescontoIncondIss", "VALORDESCINCISS", "Vl Desc Incond");
  numero(iss, "edtDescontoCondIss", "VALORDESCCONDISS", "Vl Desc Cond");
  numero(iss, "edtOutrosIss", "VALOROUTROSISS", "Vl Outras D.");
  // The municipalities: an IBGE code typed (Enter looks it up) or picked by the button, the name
  // beside it as the look-up left it. Each takes half a row.
  const struct {
    const char* rotulo;
    const char* caixa;
    const char* botao;
    const char* nome;
    const char* campoCodigo;
    const char* campoNome;
    void (TForm_Cadastro_NFe::*pesquisa)(const std::string&, bool);
  } municipios[] = {
      {"Mun. Incidência", "edtbtnCodMunIncidencia", "btnPesquisaMunIncidencia", "edMunicipioIncidencia", "CODMUNINC",
       "MUNICIPIOINC", &TForm_Cadastro_NFe::PesquisaMunicipioIncidencia},
      {"Mun. Ocorrência", "edtbtnCodMunOcorrencia", "btnPesquisaMunOcorrencia", "edMunicipioOcorrencia", "CODMUNGER",
       "MUNICIPIOGER", &TForm_Cadastro_NFe::PesquisaMunicipioOcorrencia},
  };
  // First row below the numeric pairs, rounding up: 8 pairs in 4 columns give (8 + 3) / 4 = 2, the
  // row after rows 0 and 1. A ninth pair would give 3, so the municipalities would still not
  // overlap it.
  const int linhaMunicipios = (iss.n + iss.colunas - 1) / iss.colunas;
  int coluna = 0;
  for (const auto& m : municipios) {
    auto* codigo = new QLineEdit;
    codigo->setObjectName(QString::fromLatin1(m.caixa));
    // The pattern also accepts an empty text, so the box can be cleared while typing.
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
    // An IBGE municipality code has 7 digits.
    codigo->setMaxLength(7);
    codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    // Copied out of the table entry because the slots below outlive both the loop and the
    // `municipios` array.
    const auto pesquisa = m.pesquisa;
    const std::string campoCodigo = m.campoCodigo;
    // Shared by Enter and the button. It does nothing unless the window is in Alterando. After the
    // search the box is filled from the row and not from what was typed, so if the search left the
    // row's code as it was, the typed digits give way to the stored code.
    auto procura = [this, codigo, pesquisa, campoCodigo](const std::string& texto, bool botao) {
      qv::ui::guarded([&] {
        if (!j_.Alterando) return;
        (j_.*pesquisa)(texto, botao);
        codigo->setText(QString::fromStdString(j_.cdsItens.FieldByName(campoCodigo).AsString()));
      });
    };
    qv::core::gui::AoInformarCodigo(codigo, [codigo, procura] {
      const QString t = codigo->text().trimmed();
      // An empty box starts no search, so erasing the digits does not by itself change the row.
      if (!t.isEmpty()) procura(t.toStdString(), false);
    });
    auto* botao = new QToolButton;
    botao->setObjectName(QString::fromLatin1(m.botao));
    botao->setText(QStringLiteral("..."));
    // The button searches with an empty text, whatever is in the box; the true tells the search
    // that it came from the button.
    connect(botao, &QToolButton::clicked, this, [procura] { procura({}, true); });
    auto* nome = EditorLigado<qv::core::gui::DbEdit>(m.nome, itens, m.campoNome);
    TravaEdicao(nome, false);
    auto* caixa = new QWidget;
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(codigo);
    h->addWidget(botao);
    h->addWidget(nome, 1);
    auto* r = new QLabel(QString::fromUtf8(m.rotulo));
    r->setBuddy(codigo);
    iss.g->addWidget(r, linhaMunicipios, coluna);
    // The code, button and name share one cell three columns wide. With the caption that makes 4
    // of the group's 8 grid columns, so the first municipality uses columns 0 to 3 and the second
    // 4 to 7.
    iss.g->addWidget(caixa, linhaMunicipios, coluna + 1, 1, 3);
    coluna += 4;
    // The code box is recorded under its field so that it is locked by name with the other ISS
    // fields. It is listed again in codigosMunicipio_ because, being unbound, it has to be
    // refilled by hand, and the buttons are kept apart because they have no field.
    editores_[m.campoCodigo] = codigo;
    codigosMunicipio_.emplace_back(m.campoCodigo, codigo);
    botoesMunicipio_.push_back(botao);
  }

  // One group under the other: the tab is wide and short, so it scrolls down, never sideways.
  grade->addWidget(iss.caixa, 0, 0, 1, 2);
  grade->addWidget(icms.caixa, 1, 0, 1, 2);
  grade->addWidget(st.caixa, 2, 0, 1, 2);
  grade->addWidget(fcp.caixa, 3, 0);
  grade->addWidget(ipi.caixa, 3, 1);
  grade->addWidget(pc.caixa, 4, 0, 1, 2);
  grade->addWidget(difal.caixa, 5, 0, 1, 2);
  grade->addWidget(deson.caixa, 6, 0);
  grade->addWidget(aprox.caixa, 6, 1);
  grade->addWidget(comb.caixa, 7, 0, 1, 2);
  // The empty row after the last group takes the spare height, so that the groups are not
  // stretched.
  grade->setRowStretch(8, 1);
  // The editors share a group's width, not the captions: a half-width group keeps boxes one can read.
  for (const Grupo* gr : {&iss, &icms, &st, &fcp, &ipi, &pc, &difal, &deson, &aprox, &comb})
    for (int k = 1; k < gr->colunas * 2; k += 2) gr->g->setColumnStretch(k, 1);
  grade->setColumnStretch(0, 1);
  grade->setColumnStretch(1, 1);

  // Done once, here: AplicaRegras names none of these fields in its locks, so they stay shut for
  // the panel's life. A field added both to this list and to a lock there would be reopened by the
  // rules.
  for (const char* c : kCalculados)
    if (auto* e = qobject_cast<QLineEdit*>(Editor(c))) TravaEdicao(e, false);

  // The item discount leaves its box in the item panel: the product's maximum is checked there.
  if (auto* desconto = j_.findChild<QLineEdit*>(QStringLiteral("edDesconto")))
    connect(desconto, &QLineEdit::editingFinished, this,
            [this] { qv::ui::guarded([this] { CalculaDescontoItem(); }); });
  // Registered after the widgets and the group pointers exist, since a notification can lead
  // straight to AplicaRegras.
  itens.AddObserver(this);
}

// The dataset belongs to the window, so it must stop pointing at this observer before the panel
// goes. The editors are handled in the body as well, because the lists are members and die right
// after it, while the child combos that look into them are deleted later, by the QWidget
// destructor.
TPainelImpostosNFe::~TPainelImpostosNFe() {
  qv::data::SoltaObservador(j_.cdsItens, *this);
  qv::core::gui::DesligaEditores(this);
}

// Opens the seven lists that come from TDMAuxiliares, once per panel. The ST modalities and the
// relief reasons are absent here because the constructor fills them.
void TPainelImpostosNFe::CarregaListas() {
  if (listasCarregadas_) return;
  listasCarregadas_ = true;
  using qv::app::TDMAuxiliares;
  TDMAuxiliares::CriaClientDataSet(cdsCst, "CST");
  TDMAuxiliares::CriaClientDataSet(cdsCsosn, "CSOSN");
  TDMAuxiliares::CriaClientDataSet(cdsCstPis, "CSTPIS");
  TDMAuxiliares::CriaClientDataSet(cdsCstCofins, "CSTCOFINS");
  TDMAuxiliares::CriaClientDataSet(cdsCstIpi, "CSTIPI");
  TDMAuxiliares::CriaClientDataSet(cdsCstOrigem, "CSTORIGEM");
  TDMAuxiliares::CriaClientDataSet(cdsAnp, "ANP");
}

// Applying the rules here also catches up with row changes that came while the tab was hidden,
// which Atualiza ignores.
void TPainelImpostosNFe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  CarregaListas();
  AplicaRegras();
}

// The four observer notifications end here. A hidden panel skips the work, which reads the whole
// row and resets every lock, and relies on showEvent to do it later.
void TPainelImpostosNFe::Atualiza() {
  if (isVisible()) AplicaRegras();
}

// The test made before this panel writes to the row; outside these two states the handlers leave
// the figures alone.
bool TPainelImpostosNFe::ItemEmEdicao() const {
  const auto s = j_.cdsItens.State();
  return s == DataSetState::dsInsert || s == DataSetState::dsEdit;
}

QWidget* TPainelImpostosNFe::Editor(const std::string& campo) const {
  // Uses find because operator[] would add a null entry for an unknown name, and callers take
  // nullptr to mean that the tab has no such field.
  const auto it = editores_.find(campo);
  return it == editores_.end() ? nullptr : it->second;
}

// A line edit must be both enabled and not read-only, as Trava shuts it by read-only; other
// widgets are shut by disabling. Visibility is not considered, so a field in a hidden group can
// still report true.
bool TPainelImpostosNFe::Editavel(const std::string& campo) const {
  auto* w = Editor(campo);
  if (!w) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly() && e->isEnabled();
  return w->isEnabled();
}

// Names without an editor are skipped. Combos and check boxes have no read-only mode in Qt, so
// they are disabled instead.
void TPainelImpostosNFe::Trava(std::initializer_list<const char*> campos, bool editavel) {
  for (const char* c : campos) {
    auto* w = Editor(c);
    if (!w) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w)) TravaEdicao(e, editavel);
    else w->setEnabled(editavel);
  }
}

// Reads the item and the calculation context afresh, asks CamposEditaveisItem which sets of fields
// are open, and applies the answer set by set. It changes widgets and writes nothing to the row,
// so it can run in any dataset state as long as the dataset is active.
void TPainelImpostosNFe::AplicaRegras() {
  // A call that arrives while the rules are being applied returns at once, so changes made to the
  // widgets below cannot restart them.
  if (aplicando_ || !j_.cdsItens.Active()) return;
  aplicando_ = true;
  const auto ctx = j_.ContextoCalculo();
  // The regime chooses the code that classifies the item: with TipoImposto 3 the CSOSN pair shows
  // and the CST pair hides, with 1 it is the reverse.
  const bool simples = ctx.TipoImposto == 3;
  for (auto* w : linhaCst_) w->setVisible(!simples);
  for (auto* w : linhaCsosn_) w->setVisible(simples);
  const auto e = calc::CamposEditaveisItem(ItemDaLinha(j_.cdsItens), ctx);
  Trava({"VALORBCICMS", "ALIQUOTAICMS", "VALORICMS"}, e.Icms);
  Trava({"VALORICMSOP", "PERCENTDIFERIMENTO", "VALORICMSDIFERIDO"}, e.Diferimento);
  Trava({"PERREDUCAOZERADA"}, e.ReducaoZerada);
  Trava({"PERCENTUALREDBC"}, e.ReducaoBc);
  Trava({"PERCENTREDBCEFETIVA", "VALORBCEFETIVA", "ALIQUOTAICMSEFETIVA", "VALORICMSEFETIVO"}, e.Efetivo);
  Trava({"MODBCST"}, e.ModalidadeSt);
  Trava({"PERREDUCAOSTZERADA"}, e.ReducaoStZerada);
  Trava({"PERCENTUALREDBCST"}, e.ReducaoBcSt);
  Trava({"MVA"}, e.Mva);
  Trava({"VALORBCICMSST", "ALIQUOTAICMSST", "VALORICMSST"}, e.St);
  // Only base and rate follow the lock. VALORPIS, like VALORCOFINS, was shut in the constructor
  // and stays so even when these are open.
  Trava({"VALORBCPIS", "ALIQUOTAPIS"}, e.Pis);
  Trava({"VALORBCCOFINS", "ALIQUOTACOFINS"}, e.Cofins);
  // A service is taxed by ISS, goods by ICMS: the tab shows the card of the item's kind.
  gbIcms_->setVisible(!e.Iss);
  gbIcmsSt_->setVisible(!e.Iss);
  gbIss_->setVisible(e.Iss);
  // The list includes the two municipality codes, which locks their boxes, but not VALORISS, which
  // is computed.
  for (const char* c : kCamposIss) Trava({c}, e.Iss);
  for (auto* b : botoesMunicipio_) b->setEnabled(e.Iss);
  // The code boxes are not bound (a code typed and given up must not stay): they show the row's.
  for (const auto& [campo, caixa] : codigosMunicipio_)
    if (!caixa->hasFocus()) caixa->setText(QString::fromStdString(j_.cdsItens.FieldByName(campo).AsString()));
  aplicando_ = false;
}

// `percentual` must be the percentage that belongs to the tax chosen by `st`, since the flag read,
// the field cleared and the calculation run all have to concern the same tax.
void TPainelImpostosNFe::ReducaoZeradaClick(const char* percentual, bool st) {
  if (!ItemEmEdicao()) return;
  auto& itens = j_.cdsItens;
  // The note counts as changed once its item's reduction is.
  if (j_.cdsDados.Active() && j_.cdsDados.State() == DataSetState::dsBrowse) j_.cdsDados.Edit();
  const bool zerada = itens.FieldByName(st ? "PERREDUCAOSTZERADA" : "PERREDUCAOZERADA").AsString() == "S";
  // Only ticking clears the percentage: 33,33 becomes 0. Unticking leaves it at 0 and does not
  // bring the old figure back, so the user types it again.
  if (zerada) itens.FieldByName(percentual).SetValue(Variant(qv::data::Currency()));
  const auto cab = j_.CabecalhoCalculo();
  const auto ctx = j_.ContextoCalculo();
  // Read after the percentage is cleared; an item taken earlier would carry the old reduction into
  // the calculation.
  const auto item = ItemDaLinha(itens);
  LinhaDoItem(st ? calc::CalculaValorICMSST(item, cab, ctx) : calc::CalculaValorIcms(item, cab, ctx), itens);
  // The flag also decides what is open, so the locks follow once the new figures are in the row.
  AplicaRegras();
}

void TPainelImpostosNFe::ModalidadeStChange() {
  if (ItemEmEdicao()) {
    auto& itens = j_.cdsItens;
    const auto cab = j_.CabecalhoCalculo();
    const auto ctx = j_.ContextoCalculo();
    // Works from the inside out: the row becomes an item, the field rules for the new modality
    // adjust it, and the ST is computed on that result before one write back. Computing first
    // would use values the rules were about to change.
    LinhaDoItem(calc::CalculaValorICMSST(calc::AplicaRegrasCampos(ItemDaLinha(itens), cab, ctx), cab, ctx), itens);
  }
  AplicaRegras();
}

// Checks the limit first and computes afterwards. With no item being edited there is nothing to
// refuse, so the answer is true.
bool TPainelImpostosNFe::CalculaDescontoItem() {
  if (!ItemEmEdicao()) return true;
  auto& itens = j_.cdsItens;
  const auto item = ItemDaLinha(itens);
  // On refusal nothing is computed or written back here; the user gets the limit in the message,
  // for example "10 %" for a PERCDESCMXM of 10.
  if (!calc::ValidaPercDescontoMaximo(item)) {
    API::Mensagem("Desconto do Item maior que o permitido, desconto máximo é de: " +
                      PercentualTexto(item.PERCDESCMXM) + " % ",
                  TMensagem::TmErro);
    // The discount box belongs to another panel, so it is found by object name in the window.
    // Renaming it there would silently end both this return of the focus and the connection made
    // in the constructor.
    if (auto* desconto = j_.findChild<QLineEdit*>(QStringLiteral("edDesconto"))) {
      desconto->selectAll();
      desconto->setFocus();
    }
    return false;
  }
  const auto cab = j_.CabecalhoCalculo();
  const auto ctx = j_.ContextoCalculo();
  // The item checked above is the one computed, so the discount accepted and the discount applied
  // are the same.
  LinhaDoItem(calc::CalculaDescontoItem(item, cab, ctx), itens);
  return true;
}

}  // namespace qv::nfe
