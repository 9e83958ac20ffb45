// The inbound-invoice window's IBS, CBS and IS: the item's page of the supplier's codes, base, each
// sphere's rate, reduction, deferral, tax given back and value, the presumed credit and the selective
// tax; the header's totals of them; and the copy of a supplier's file into both. A typed line figures
// its effective rates and values from what is typed, as the supplier's note must have them; an imported
// line keeps the file's figures, since the buyer's credit is what the supplier charged.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/janelas/Form_EventosIbsCbs.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "purchases/calc/CalculoEntrada.h"
#include "purchases/janelas/CamposNotaEntrada.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/xml/NFeFornecedor.h"

namespace qv::compras {

using namespace campos;

namespace {

// The item's fields of one sphere, in the order of calc::ParteIbsCbs.
struct CamposParte {
  // Column heads for the item page: the row's label, then the ending that makes each editor's
  // object name.
  const char* rotulo;
  const char* sufixo;  // IBSUF, IBSMUN, CBS
  // CalculaIbsCbsItem reads aliquota, reducao, percDiferimento and devolvido, and writes back
  // efetiva, diferimento and valor.
  const char *aliquota, *reducao, *efetiva, *percDiferimento, *diferimento, *devolvido, *valor;
};
// The order of the rows matters: PoeIbsCbsXml pairs rows 0, 1 and 2 with the file's uf, mun and
// cbs, so moving a row would write one sphere's figures into another's fields. CalculaIbsCbsItem
// tells the CBS row from the two IBS rows by its VALORCBS field.
constexpr std::array<CamposParte, 3> kPartes{{
    {"IBS Estadual", "IbsUf", "ALIQUOTAIBSUF", "PERCREDUCAOIBSUF", "ALIQUOTAEFETIVAIBSUF", "PERCDIFERIMENTOIBSUF",
     "VALORDIFERIMENTOIBSUF", "VALORDEVOLVIDOIBSUF", "VALORIBSUF"},
    {"IBS Municipal", "IbsMun", "ALIQUOTAIBSMUN", "PERCREDUCAOIBSMUN", "ALIQUOTAEFETIVAIBSMUN", "PERCDIFERIMENTOIBSMUN",
     "VALORDIFERIMENTOIBSMUN", "VALORDEVOLVIDOIBSMUN", "VALORIBSMUN"},
    {"CBS", "Cbs", "ALIQUOTACBS", "PERCREDUCAOCBS", "ALIQUOTAEFETIVACBS", "PERCDIFERIMENTOCBS", "VALORDIFERIMENTOCBS",
     "VALORDEVOLVIDOCBS", "VALORCBS"},
}};

// The header's totals and the item fields each sums.
struct Total {
  const char* cabecalho;
  const char* item;
};
// A pair added here is summed and stored by TotalizaIbsCbsNota with no other change there, but
// PoeTotaisIbsCbsXml has its own list and needs the field too. The presumed credits are left out
// because each goes to one of two totals by its condition flag, and TOTALNOTAIBSCBS because it is
// not a plain sum of one item field.
constexpr Total kTotais[] = {
    {"TOTALBCIBSCBS", "VALORBCIBSCBS"},       {"TOTALIBSUF", "VALORIBSUF"},
    {"TOTALIBSMUN", "VALORIBSMUN"},           {"TOTALIBS", "VALORIBS"},
    {"TOTALCBS", "VALORCBS"},                 {"TOTALDIFIBSUF", "VALORDIFERIMENTOIBSUF"},
    {"TOTALDIFIBSMUN", "VALORDIFERIMENTOIBSMUN"}, {"TOTALDIFCBS", "VALORDIFERIMENTOCBS"},
    {"TOTALDEVIBSUF", "VALORDEVOLVIDOIBSUF"}, {"TOTALDEVIBSMUN", "VALORDEVOLVIDOIBSMUN"},
    {"TOTALDEVCBS", "VALORDEVOLVIDOCBS"},     {"TOTALIBSMONO", "VALORIBSMONO"},
    {"TOTALCBSMONO", "VALORCBSMONO"},         {"TOTALESTORNOIBS", "VALORESTORNOIBS"},
    {"TOTALESTORNOCBS", "VALORESTORNOCBS"},   {"TOTALIS", "VALORIS"},
};

// A field the dataset lacks gives its own name as the label instead of failing.
QString Rotulo(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return QString::fromStdString(f ? f->DisplayLabel : std::string(campo));
}

// An empty text is stored as null, so a code missing from the file leaves the field blank and not
// holding an empty string.
void PoeTexto(DataSet& ds, const char* campo, const std::string& v) {
  Poe(ds, campo, v.empty() ? Variant::Null() : Variant(v));
}

}  // namespace

// Builds the page with its editors bound straight to cdsItens, so there is no separate load or
// save step. The widget is returned without a parent: the caller has to place it in one, which
// then owns it and all the editors under it.
QWidget* TForm_Cadastro_NotasEntrada::MontaPaginaIbsCbsItem() {
  using namespace qv::core::gui;
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("tsIbsCbsItem"));
  auto* v = new QVBoxLayout(p);
  v->setSpacing(2);
  // A figure typed runs the line's sums when left; a code only checks itself at the item's save.
  auto numero = [this](const char* nome, const char* campo, bool calcula) {
    auto* e = EditorLigado<DbNumberEdit>(nome, cdsItens, campo);
    e->setAccessibleName(Rotulo(cdsItens, campo));
    if (calcula)
      connect(e, &QLineEdit::editingFinished, this, [this] {
        qv::ui::guarded([this] {
          // editingFinished also comes when Enter or a change of focus leaves a field that nobody
          // changed. An item that is just being looked at is not in edit and keeps its figures.
          if (EmEdicao(cdsItens)) CalculaIbsCbsItem();
        });
      });
    return e;
  };
  auto codigo = [this](const char* nome, const char* campo, int digitos) {
    auto* e = EditorLigado<DbEdit>(nome, cdsItens, campo);
    e->setMaxLength(digitos);
    // The pattern also accepts an empty text, so a code can be cleared. Together with the maximum
    // length it stops letters and extra digits, but not a short code: "20" can be typed as a CST
    // and is refused later by ValidaIbsCbsItem.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setAccessibleName(Rotulo(cdsItens, campo));
    return e;
  };

  auto* topo = new QGridLayout;
  topo->addWidget(new QLabel(QStringLiteral("CST")), 0, 0);
  topo->addWidget(codigo("edCstIbsCbs", "CSTIBSCBS", 3), 0, 1);
  topo->addWidget(new QLabel(QStringLiteral("Classificação")), 0, 2);
  topo->addWidget(codigo("edClassTribIbsCbs", "CCLASSTRIB", 6), 0, 3);
  topo->addWidget(new QLabel(QStringLiteral("Base IBS/CBS")), 0, 4);
  topo->addWidget(numero("edBcIbsCbs", "VALORBCIBSCBS", true), 0, 5);
  // The odd columns hold the editors and share the spare width; the labels in the even ones keep
  // their natural size.
  for (int c = 1; c < 6; c += 2) topo->setColumnStretch(c, 1);
  v->addLayout(topo);

  auto* esferas = new QGroupBox(QStringLiteral("IBS e CBS"));
  esferas->setObjectName(QStringLiteral("gbIbsCbsItem"));
  auto* g = new QGridLayout(esferas);
  g->setVerticalSpacing(2);
  // Column 0 is kept for the sphere's name. The headings must stay in the same order as the tuples
  // of the loop below, since both simply count columns from 1.
  int col = 1;
  for (const char* titulo : {"Alíquota", "Redução %", "Alíq. Efetiva", "Diferim. %", "Diferido", "Devolvido", "Valor"})
    g->addWidget(new QLabel(QString::fromUtf8(titulo)), 0, col++);
  int linha = 1;
  for (const auto& k : kPartes) {
    g->addWidget(new QLabel(QString::fromUtf8(k.rotulo)), linha, 0);
    const std::string s = k.sufixo;
    // The object name joins the prefix and the row's ending, as in "edAliquota" + "IbsUf" =
    // "edAliquotaIbsUf". The fields marked false are results: leaving one runs nothing, and the
    // next recalculation writes it again.
    int c = 1;
    for (const auto& [campo, prefixo, calcula] :
         {std::tuple{k.aliquota, "edAliquota", true}, std::tuple{k.reducao, "edReducao", true},
          std::tuple{k.efetiva, "edAliquotaEfetiva", false}, std::tuple{k.percDiferimento, "edPercDiferimento", true},
          std::tuple{k.diferimento, "edDiferimento", false}, std::tuple{k.devolvido, "edDevolvido", true},
          std::tuple{k.valor, "edValor", false}})
      g->addWidget(numero((std::string(prefixo) + s).c_str(), campo, calcula), linha, c++);
    ++linha;
  }
  // After the three spheres linha is 4, so the whole IBS gets a row of its own, with its editor in
  // column 7, under the "Valor" heading.
  g->addWidget(new QLabel(QStringLiteral("IBS")), linha, 0);
  auto* ibs = numero("edValorIbs", "VALORIBS", false);
  // CalculaIbsCbsItem makes this figure from the state's and the municipality's values, so it is
  // not typed.
  ibs->setReadOnly(true);
  g->addWidget(ibs, linha, 7);
  v->addWidget(esferas);

  auto* outros = new QGroupBox(QStringLiteral("Crédito presumido, monofásico, estorno e Imposto Seletivo"));
  outros->setObjectName(QStringLiteral("gbCreditoIbsCbsItem"));
  auto* o = new QGridLayout(outros);
  o->setVerticalSpacing(2);
  int n = 0;
  // Places label and editor side by side, four pairs to a row, in the order of the calls. The
  // sixth call has n = 5: row 5 / 4 = 1, label in column (5 % 4) * 2 = 2 and editor in column 3.
  // Inserting a call shifts every pair after it.
  auto par = [&](const char* rotulo, QWidget* e) {
    o->addWidget(new QLabel(QString::fromUtf8(rotulo)), n / 4, (n % 4) * 2);
    o->addWidget(e, n / 4, (n % 4) * 2 + 1);
    ++n;
  };
  auto condicao = [this](const char* nome, const char* campo) {
    auto* c = EditorLigado<DbCheckBox>(nome, cdsItens, campo);
    c->setText(QStringLiteral("Cond. suspensiva"));
    c->setAccessibleName(Rotulo(cdsItens, campo));
    return c;
  };
  par("Créd. Presumido", codigo("edCodCredPres", "CODCREDPRES", 2));
  par("Base Créd. Pres.", numero("edBcCredPres", "VALORBCCREDPRES", true));
  par("% Créd. Pres. IBS", numero("edPercCredPresIbs", "PERCCREDPRESIBS", true));
  par("Créd. Pres. IBS", numero("edValorCredPresIbs", "VALORCREDPRESIBS", false));
  // The label is empty because the check box carries its own text; the pair still takes its place
  // in the grid, so the ones after it stay aligned.
  par("", condicao("chkCondSusIbs", "CREDPRESCONDSUSIBS"));
  par("% Créd. Pres. CBS", numero("edPercCredPresCbs", "PERCCREDPRESCBS", true));
  par("Créd. Pres. CBS", numero("edValorCredPresCbs", "VALORCREDPRESCBS", false));
  par("", condicao("chkCondSusCbs", "CREDPRESCONDSUSCBS"));
  // No sum on this page reads or writes the single-phase and reversed figures, so leaving them
  // needs no recalculation. They reach the header through TotalizaIbsCbsNota.
  par("IBS Monofásico", numero("edIbsMono", "VALORIBSMONO", false));
  par("CBS Monofásica", numero("edCbsMono", "VALORCBSMONO", false));
  par("IBS Estornado", numero("edEstornoIbs", "VALORESTORNOIBS", false));
  par("CBS Estornada", numero("edEstornoCbs", "VALORESTORNOCBS", false));
  par("CST IS", codigo("edCstIs", "CSTIS", 3));
  par("Classif. IS", codigo("edClassTribIs", "CCLASSTRIBIS", 6));
  par("Base IS", numero("edBcIs", "VALORBCIS", true));
  par("Alíquota IS", numero("edAliquotaIs", "ALIQUOTAIS", true));
  par("Valor IS", numero("edValorIs", "VALORIS", false));
  for (int c = 1; c < 8; c += 2) o->setColumnStretch(c, 1);
  v->addWidget(outros);
  v->addStretch(1);
  return p;
}

// Builds the header's page bound to cdsDados and returns it without a parent, for the caller to
// place. It shows a part of what is stored: the deferred, returned, single-phase and reversed
// totals are kept in the header but have no editor here.
QWidget* TForm_Cadastro_NotasEntrada::MontaTotaisIbsCbs() {
  using namespace qv::core::gui;
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tsTotaisIbsCbs"));
  auto* v = new QVBoxLayout(pagina);
  auto* caixa = new QGroupBox(QStringLiteral("IBS / CBS / IS"));
  caixa->setObjectName(QStringLiteral("gbTotaisIbsCbs"));
  v->addWidget(caixa);
  v->addStretch(1);
  auto* t = new QGridLayout(caixa);
  t->setVerticalSpacing(2);
  int k = 0;
  for (const auto& [rotulo, campo] : {std::pair{"Base IBS/CBS", "TOTALBCIBSCBS"}, std::pair{"IBS Estadual", "TOTALIBSUF"},
                                      std::pair{"IBS Municipal", "TOTALIBSMUN"}, std::pair{"Valor IBS", "TOTALIBS"},
                                      std::pair{"Valor CBS", "TOTALCBS"}, std::pair{"Créd. Pres. IBS", "TOTALCREDPRESIBS"},
                                      std::pair{"Créd. Pres. CBS", "TOTALCREDPRESCBS"}, std::pair{"Valor IS", "TOTALIS"},
                                      std::pair{"Créd. Pres. IBS Cond. Susp.", "TOTALCREDPRESCONDSUSIBS"},
                                      std::pair{"Créd. Pres. CBS Cond. Susp.", "TOTALCREDPRESCONDSUSCBS"},
                                      std::pair{"Total c/ IBS/CBS/IS", "TOTALNOTAIBSCBS"}}) {
    // The object name is "ed" followed by the field's own name, for example "edTOTALIBS".
    auto* e = EditorLigado<DbNumberEdit>(("ed" + std::string(campo)).c_str(), cdsDados, campo);
    // The totals are the items' sums, or the supplier's file's.
    e->setReadOnly(true);
    e->setAccessibleName(QString::fromUtf8(rotulo));
    t->addWidget(new QLabel(QString::fromUtf8(rotulo)), k / 4, (k % 4) * 2);
    t->addWidget(e, k / 4, (k % 4) * 2 + 1);
    ++k;
  }
  return pagina;
}

// Refigures the current item from its base, rates, reductions, deferral percentages and returned
// tax, overwriting the results held before. A row that is not in edit is left untouched, so an
// item that is merely selected keeps its stored values. The header is not updated here; that takes
// a later TotalizaIbsCbsNota.
void TForm_Cadastro_NotasEntrada::CalculaIbsCbsItem() {
  if (!EmEdicao(cdsItens)) return;
  const Currency base = Moeda(cdsItens, "VALORBCIBSCBS");
  Currency ibs;
  for (const auto& k : kPartes) {
    // The values are given by position, so they must follow the member order of calc::ParteIbsCbs.
    // The three empty places are efetiva, diferimento and valor, which are taken from the part
    // that CalculaParteIbsCbs returns.
    calc::ParteIbsCbs p{Moeda(cdsItens, k.aliquota),        Moeda(cdsItens, k.reducao),  {},
                        Moeda(cdsItens, k.percDiferimento), {}, Moeda(cdsItens, k.devolvido), {}};
    p = calc::CalculaParteIbsCbs(base, p);
    PoeMoeda(cdsItens, k.efetiva, p.efetiva);
    PoeMoeda(cdsItens, k.diferimento, p.diferimento);
    PoeMoeda(cdsItens, k.valor, p.valor);
    // The string_view makes this a comparison of text; two plain char pointers would be compared
    // by address. With 1.00 for the state, 2.00 for the municipality and 9.00 of CBS, ibs ends at
    // 3.00.
    if (k.valor != std::string_view("VALORCBS")) ibs += p.valor;
  }
  PoeMoeda(cdsItens, "VALORIBS", ibs);
  // Both presumed credits are taken on this one base, each with its own percentage. It is separate
  // from VALORBCIBSCBS, so changing the base of the taxes does not move the credits.
  const Currency baseCredito = Moeda(cdsItens, "VALORBCCREDPRES");
  PoeMoeda(cdsItens, "VALORCREDPRESIBS", calc::CalculaPercentual(Moeda(cdsItens, "PERCCREDPRESIBS"), baseCredito));
  PoeMoeda(cdsItens, "VALORCREDPRESCBS", calc::CalculaPercentual(Moeda(cdsItens, "PERCCREDPRESCBS"), baseCredito));
  PoeMoeda(cdsItens, "VALORIS", calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAIS"), Moeda(cdsItens, "VALORBCIS")));
}

// Returns an empty text when the codes are acceptable, or else the message to show. Leaving both
// codes blank is allowed, but not one without the other: a CST "200" needs a classification such
// as "200001", while "000001" or a blank is refused.
std::string TForm_Cadastro_NotasEntrada::ValidaIbsCbsItem() const {
  const std::string cst = Txt(cdsItens, "CSTIBSCBS"), classe = Txt(cdsItens, "CCLASSTRIB");
  if (cst.empty() && classe.empty()) return {};
  if (cst.size() != 3) return "O CST do IBS/CBS tem 3 dígitos.";
  // The classification's first three digits are its CST (the official table's codes).
  if (classe.size() != 6 || classe.compare(0, 3, cst) != 0)
    return "A classificação tributária do IBS/CBS tem 6 dígitos e começa pelo seu CST (" + cst + ").";
  return {};
}

// Sums the items into the header and puts the selection back on the item it was on. The header is
// left in edit, so posting it is up to the caller. TOTALNOTA must already be up to date, because a
// typed note's final total starts from it. On an imported note the other totals are written from
// the items as well, and TOTALNOTAIBSCBS alone is left as it was.
void TForm_Cadastro_NotasEntrada::TotalizaIbsCbsNota() {
  // Without a header row there is nowhere to write the totals. The test on the edit state lets
  // through a note being inserted, whose dataset can still count as empty.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  // The walk below moves off the current item, so what was typed into it is posted first and
  // enters the sums.
  Posta(cdsItens);
  // This is a named object so that it lasts until the function returns, covering the walk, the
  // return to the item and the header's writes.
  const qv::data::ControlesParados parados(cdsItens);
  // The place is kept by the item's key, since the walk leaves the cursor past the last row.
  const std::int64_t atual = Int(cdsItens, "CONTROLEITEM");
  std::array<Currency, std::size(kTotais)> somas{};
  // Each presumed credit goes to one of two totals, and whatever is not "S", a blank included,
  // counts as unconditional. An item with 10.00 and "S" and another with 4.00 and a blank give
  // 10.00 in TOTALCREDPRESCONDSUSIBS and 4.00 in TOTALCREDPRESIBS.
  Currency credIbs, credCbs, susIbs, susCbs;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    for (std::size_t k = 0; k < std::size(kTotais); ++k) somas[k] += Moeda(cdsItens, kTotais[k].item);
    (Txt(cdsItens, "CREDPRESCONDSUSIBS") == "S" ? susIbs : credIbs) += Moeda(cdsItens, "VALORCREDPRESIBS");
    (Txt(cdsItens, "CREDPRESCONDSUSCBS") == "S" ? susCbs : credCbs) += Moeda(cdsItens, "VALORCREDPRESCBS");
  }
  // With no items, or with a current item that has no positive number, there is nothing to go back
  // to.
  if (atual > 0) cdsItens.Locate("CONTROLEITEM", {Variant(atual)});
  Edita(cdsDados);
  for (std::size_t k = 0; k < std::size(kTotais); ++k) PoeMoeda(cdsDados, kTotais[k].cabecalho, somas[k]);
  PoeMoeda(cdsDados, "TOTALCREDPRESIBS", credIbs);
  PoeMoeda(cdsDados, "TOTALCREDPRESCBS", credCbs);
  PoeMoeda(cdsDados, "TOTALCREDPRESCONDSUSIBS", susIbs);
  PoeMoeda(cdsDados, "TOTALCREDPRESCONDSUSCBS", susCbs);
  // The note's total with the new taxes (vNFTot): a supplier's file says it; a typed note adds them
  // from 2027, when they are charged beside the price (before, they stay out of it).
  if (Txt(cdsDados, "VIAXML") != "S") {
    // With TOTALNOTA 1000.00, IS 10.00, IBS 1.00, CBS 9.00 and no single-phase tax, a note issued
    // in 2026 gives 1000.00 and one issued in 2027 gives 1020.00. A missing issue date is treated
    // like an earlier year. The sums read here are the ones written to the header just above, so
    // this step has to come last.
    Currency total = Moeda(cdsDados, "TOTALNOTA");
    const auto* emissao = cdsDados.FindField("DATAEMISSAO");
    if (emissao && !emissao->IsNull() && emissao->AsDate().Ano() >= 2027)
      total += Moeda(cdsDados, "TOTALIS") + Moeda(cdsDados, "TOTALIBS") + Moeda(cdsDados, "TOTALCBS") +
               Moeda(cdsDados, "TOTALIBSMONO") + Moeda(cdsDados, "TOTALCBSMONO");
    PoeMoeda(cdsDados, "TOTALNOTAIBSCBS", total);
  }
}

// Copies the supplier's figures into the current item as they are, effective rates and values
// included, without running CalculaIbsCbsItem. Unlike PoeTotaisIbsCbsXml it does not call Edita,
// so the caller prepares the row.
void TForm_Cadastro_NotasEntrada::PoeIbsCbsXml(const IbsCbsFornecedor& x) {
  PoeTexto(cdsItens, "CSTIBSCBS", x.CST);
  PoeTexto(cdsItens, "CCLASSTRIB", x.cClassTrib);
  PoeMoeda(cdsItens, "VALORBCIBSCBS", x.vBC);
  for (const auto& [k, parte] :
       {std::pair{&kPartes[0], &x.uf}, std::pair{&kPartes[1], &x.mun}, std::pair{&kPartes[2], &x.cbs}}) {
    PoeMoeda(cdsItens, k->aliquota, parte->aliquota);
    PoeMoeda(cdsItens, k->reducao, parte->reducao);
    PoeMoeda(cdsItens, k->efetiva, parte->efetiva);
    PoeMoeda(cdsItens, k->percDiferimento, parte->percDiferimento);
    PoeMoeda(cdsItens, k->diferimento, parte->diferimento);
    PoeMoeda(cdsItens, k->devolvido, parte->devolvido);
    PoeMoeda(cdsItens, k->valor, parte->valor);
  }
  // The whole IBS is the file's own figure and is not added up from the two parts, so a rounding
  // difference in the file is kept.
  PoeMoeda(cdsItens, "VALORIBS", x.vIBS);
  PoeTexto(cdsItens, "CODCREDPRES", x.cCredPres);
  PoeMoeda(cdsItens, "VALORBCCREDPRES", x.vBCCredPres);
  PoeMoeda(cdsItens, "PERCCREDPRESIBS", x.pCredPresIBS);
  PoeMoeda(cdsItens, "VALORCREDPRESIBS", x.vCredPresIBS);
  // A flag is written on every imported line, "N" included. TotalizaIbsCbsNota compares it with
  // "S" to choose the total the credit goes to.
  Poe(cdsItens, "CREDPRESCONDSUSIBS", Variant(x.condSusIBS ? "S" : "N"));
  PoeMoeda(cdsItens, "PERCCREDPRESCBS", x.pCredPresCBS);
  PoeMoeda(cdsItens, "VALORCREDPRESCBS", x.vCredPresCBS);
  Poe(cdsItens, "CREDPRESCONDSUSCBS", Variant(x.condSusCBS ? "S" : "N"));
  PoeMoeda(cdsItens, "VALORIBSMONO", x.vIBSMono);
  PoeMoeda(cdsItens, "VALORCBSMONO", x.vCBSMono);
  PoeMoeda(cdsItens, "VALORESTORNOIBS", x.vIBSEstCred);
  PoeMoeda(cdsItens, "VALORESTORNOCBS", x.vCBSEstCred);
  PoeTexto(cdsItens, "CSTIS", x.CSTIS);
  PoeTexto(cdsItens, "CCLASSTRIBIS", x.cClassTribIS);
  PoeMoeda(cdsItens, "VALORBCIS", x.vBCIS);
  PoeMoeda(cdsItens, "ALIQUOTAIS", x.pIS);
  PoeMoeda(cdsItens, "VALORIS", x.vIS);
}

// Puts the header in edit and fills it from the file's totals without looking at the items. The
// header is not posted here.
void TForm_Cadastro_NotasEntrada::PoeTotaisIbsCbsXml(const NFeFornecedor& nota) {
  const auto& t = nota.totais;
  Edita(cdsDados);
  Poe(cdsDados, "FINALIDADENOTA", Variant(nota.finalidade));
  // The note's total falls back to vNF when the file brings no positive vNFTot: 0.00 with a vNF of
  // 500.00 stores 500.00, while a vNFTot of 520.00 is stored as it is.
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Currency>>{
           {"TOTALBCIBSCBS", t.vBCIBSCBS}, {"TOTALIBSUF", t.vIBSUF}, {"TOTALIBSMUN", t.vIBSMun}, {"TOTALIBS", t.vIBS},
           {"TOTALCBS", t.vCBS}, {"TOTALDIFIBSUF", t.vDifIBSUF}, {"TOTALDIFIBSMUN", t.vDifIBSMun},
           {"TOTALDIFCBS", t.vDifCBS}, {"TOTALDEVIBSUF", t.vDevTribIBSUF}, {"TOTALDEVIBSMUN", t.vDevTribIBSMun},
           {"TOTALDEVCBS", t.vDevTribCBS}, {"TOTALCREDPRESIBS", t.vCredPresIBS}, {"TOTALCREDPRESCBS", t.vCredPresCBS},
           {"TOTALCREDPRESCONDSUSIBS", t.vCredPresCondSusIBS}, {"TOTALCREDPRESCONDSUSCBS", t.vCredPresCondSusCBS},
           {"TOTALIBSMONO", t.vIBSMono}, {"TOTALCBSMONO", t.vCBSMono}, {"TOTALESTORNOIBS", t.vIBSEstCred},
           {"TOTALESTORNOCBS", t.vCBSEstCred}, {"TOTALIS", t.vIS},
           {"TOTALNOTAIBSCBS", t.vNFTot > Currency() ? t.vNFTot : t.vNF}})
    PoeMoeda(cdsDados, campo, valor);
}

namespace {

// The lines of an entered note the IBS/CBS events may name, as the entry stored them: the supplier's
// item number, the product, its quantity and unit, its IBS (the state's and the municipality's), CBS,
// base and presumed credit.
std::vector<qv::nfe::LinhaEventoIbsCbs> LinhasDaNotaEntrada(std::int64_t codigo) {
  using qv::nfe::LinhaEventoIbsCbs;
  // A null or empty field counts as 0, so an entry stored without these taxes still gives a usable
  // line.
  auto numero = [](const qv::core::TClasseBase& c, std::string_view nome) {
    const Variant v = c.GetCampo(nome);
    return v.IsEmptyOrNull() ? 0.0 : v.AsDouble();
  };
  // A null becomes an empty text, and spaces around a stored text are trimmed.
  auto texto = [](const qv::core::TClasseBase& c, std::string_view nome) {
    const Variant v = c.GetCampo(nome);
    return v.IsEmptyOrNull() ? std::string() : std::string(qv::text::Apara(v.AsString()));
  };
  std::vector<LinhaEventoIbsCbs> linhas;
  qv::core::TClasseBase itens("TNotaEntradaItem");
  itens.SetFiltro("CODIGONF", qv::core::tcIgual, Variant(codigo), {}, true);
  // Units already looked up, by code, so that a note with many items reads each unit once. A unit
  // that is not found is remembered too, as an empty text.
  std::map<std::int64_t, std::string> unidades;
  for (const auto& i : itens.BDToList()) {
    LinhaEventoIbsCbs l;
    // A missing item number becomes 0, and such lines then sort to the front.
    l.nItem = qv::text::Estreito<int>(i->GetCampo("CONTROLEITEM").TryInt64().value_or(0), "CONTROLEITEM");
    l.produto = texto(*i, "NOMEPRODUTO");
    const std::int64_t unidade = i->GetCampo("CODUNIDADE").TryInt64().value_or(0);
    if (!unidades.contains(unidade)) {
      qv::core::TClasseBase u("TUnidade");
      unidades[unidade] = u.Read(std::to_string(unidade)) ? texto(u, "UNIDADE") : std::string();
    }
    l.unidade = unidades[unidade];
    l.quantidade = numero(*i, "QUANTIDADE");
    l.vBC = numero(*i, "VALORBCIBSCBS");
    // The event takes one IBS figure, added here from the two stored parts: 1.00 and 2.00 give
    // 3.00.
    l.vIBS = numero(*i, "VALORIBSUF") + numero(*i, "VALORIBSMUN");
    l.vCBS = numero(*i, "VALORCBS");
    l.cCredPres = texto(*i, "CODCREDPRES");
    l.vBCCredPres = numero(*i, "VALORBCCREDPRES");
    l.pCredPresIBS = numero(*i, "PERCCREDPRESIBS");
    l.vCredPresIBS = numero(*i, "VALORCREDPRESIBS");
    l.pCredPresCBS = numero(*i, "PERCCREDPRESCBS");
    l.vCredPresCBS = numero(*i, "VALORCREDPRESCBS");
    linhas.push_back(std::move(l));
  }
  // The lines are put in item-number order here, so the order in which the items were read does
  // not matter.
  std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.nItem < b.nItem; });
  return linhas;
}

}  // namespace

// Opens the events of the current note from what is stored, reading the note and its items again
// by code. Figures still being typed in this window are therefore not part of the lines handed
// over.
void TForm_Cadastro_NotasEntrada::EventosIbsCbs() {
  const std::int64_t codigo = CodigoAtual();
  // A code of zero or less means there is no stored note to act on, so the user gets a notice
  // instead of a failed read.
  if (codigo <= 0) {
    qv::core::gui::API::Mensagem("Informe uma nota para continuar!", qv::core::TMensagem::TmAviso);
    return;
  }
  qv::core::TClasseBase nota("TNotaEntrada");
  if (!nota.Read(std::to_string(codigo))) throw qv::core::AppError("Nota de entrada não localizada.");
  qv::nfe::AbreEventosIbsCbsDaNotaEntrada(this, codigo, nota.GetCampo("CHAVEACESSO").AsString(),
                                          LinhasDaNotaEntrada(codigo));
}

}  // namespace qv::compras
