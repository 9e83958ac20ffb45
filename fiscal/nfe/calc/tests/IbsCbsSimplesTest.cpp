// A Simples Nacional company's IBS and CBS from 4 January 2027, each figure worked by hand. The
// accountant's month, January 2027, activity 01 (Annex I): an effective DAS rate of 7.19 %, of which
// the IBS's share is 0.40 % and the CBS's 15.20 %, so the rates on the revenue are 7.19 x 0.40 / 100 =
// 0.02876 -> 0.0288 % and 7.19 x 15.20 / 100 = 1.09288 -> 1.0929 % (four decimals, ABNT). The regular
// rates are the law's for 2027 (IBS of the state and of the municipality 0.05 % each, art. 344 of LC
// 214/2025) and the CBS a test gives, 8.8 %. The sale: A 1000.00 (000/000001) and B 500.00 (200/200034,
// 60 % off both), to another state.
#include "fiscal/nfe/calc/IbsCbsSimples.h"
#include "fiscal/nfe/calc/TotaisNota.h"

#include "fiscal/nfe/calc/tests/Casos.h"

#include <memory>
#include <string>

namespace qv::nfe::calc {
namespace simples_teste {

using teste::C;

std::shared_ptr<TabelaIbsCbs> Tabela() {
  auto t = std::make_shared<TabelaIbsCbs>();
  t->DefineCst({0, true, false});
  t->DefineCst({200, true, true});
  t->DefineCst({410, false, false});
  ClassificacaoIbsCbs geral;
  geral.codigo = 1;
  geral.documentos = "NFe,NFCe";
  t->DefineClassificacao(geral);
  ClassificacaoIbsCbs alimento;
  alimento.codigo = 200034;
  alimento.cst = 200;
  alimento.reducaoIbs = alimento.reducaoCbs = C("60");
  alimento.documentos = "NFe,NFCe";
  t->DefineClassificacao(alimento);
  ClassificacaoIbsCbs exportacao;
  exportacao.codigo = 410004;
  exportacao.cst = 410;
  exportacao.documentos = "NFe";
  t->DefineClassificacao(exportacao);
  for (auto [tributo, p] : {std::pair{TributoIbsCbs::IBSUF, "0.05"}, {TributoIbsCbs::IBSMUN, "0.05"},
                            {TributoIbsCbs::CBS, "8.8"}})
    t->DefineAliquota({tributo, "", 0, 20270101, 20271231, C(p), "LC 214/2025"});
  return t;
}

std::shared_ptr<SimplesIbsCbs> Dados(int regime = 0) {
  auto s = std::make_shared<SimplesIbsCbs>();
  s->DefinePartilha({202701, 1, C("7.19"), C("0.40"), C("15.20")});
  if (regime) s->DefinePeriodo({20270101, 20270630, regime});
  return s;
}

// tipoImposto: 3 Simples Nacional (CRT 1), 6 past its sub-limit (CRT 2). Under CRT 1 the ICMS is the
// DAS's (CSOSN 102); past the sub-limit it is paid apart, 12 %.
struct Venda {
  Nota nota;
  Contexto ctx;
  explicit Venda(int data, int tipoImposto, std::shared_ptr<SimplesIbsCbs> dados = Dados()) {
    Item a;
    a.QUANTIDADE = C("1");
    a.VALORUNITARIO = C("1000");
    if (tipoImposto == 6) {
      a.ALIQUOTAICMS = C("12");
      a.CODCST = 1;
    } else {
      a.CODCSOSN = 2;
    }
    a.CSTIBSCBS = 0;
    a.CCLASSTRIB = 1;
    a.CATIVSN = 1;
    Item b = a;
    b.VALORUNITARIO = C("500");
    b.CSTIBSCBS = 200;
    b.CCLASSTRIB = 200034;
    nota.itens = {a, b};
    nota.cabecalho.UFDESTINATARIO = "PR";
    nota.cabecalho.IDDEST = 2;
    nota.cabecalho.DATAEMISSAO = data;
    nota.cabecalho.ANOEMISSAO = data / 10000;
    ctx.TipoImposto = tipoImposto;
    ctx.EmpresaUF = "SP";
    ctx.UFDestinatario = "PR";
    ctx.IbsCbs = Tabela();
    ctx.Simples = std::move(dados);
  }
  Nota Calcula() {
    Nota n = nota;
    for (auto& i : n.itens) i = RecalculaItem(i, n.cabecalho, ctx);
    return CalculaTotais(std::move(n), ctx);
  }
};

std::string V(Currency c) { return c.ToString(); }

struct Esperado {
  const char* nome;
  int tipoImposto, regimeDoPeriodo, regime;
  // Per item A and B: regular base, IBS of the state, of the municipality, CBS, the DAS's rates and
  // values of the IBS and the CBS, and vItem.
  const char* a[8];
  const char* b[8];
  const char* totais[4];  // TOTALIBS, TOTALCBS, TOTALIBSSN, TOTALCBSSN
};

TEST(IbsCbsSimplesTest, EachRegimeOfTheFourthOfJanuaryGivesItsGroups) {
  const Esperado casos[] = {
      // Inside the DAS: no regular figure at all; the shares on the revenue: A 1000 x 0.0288 % = 0.288 ->
      // 0.29 and 1000 x 1.0929 % = 10.929 -> 10.93; B 500: 0.144 -> 0.14 and 5.4645 -> 5.46. vItem is
      // the value alone (the DAS's taxes are inside the price).
      {"no DAS", 3, 0, 1,
       {"0", "0", "0", "0", "0.0288", "0.29", "1.0929", "10.93"},
       {"0", "0", "0", "0", "0.0288", "0.14", "1.0929", "5.46"},
       {"0", "0", "0.43", "16.39"}},
      // Past the sub-limit: the IBS regular on the value less the ICMS of 12 % (A 880: 0.44 each; B 440
      // at 0.02 %: 0.088 -> 0.09 each), the CBS inside the DAS on the revenue.
      {"sublimite", 6, 0, 2,
       {"880", "0.44", "0.44", "0", "0", "0", "1.0929", "10.93"},
       {"440", "0.09", "0.09", "0", "0", "0", "1.0929", "5.46"},
       {"1.06", "0", "0", "16.39"}},
      // The option for the regular regime: as any company, on the value (no ICMS of its own): A 1000:
      // 0.50, 0.50, CBS 88.00; B 500 at 0.02 % and 3.52 %: 0.10, 0.10, 17.60; no shares.
      {"opção pelo regular", 3, 3, 3,
       {"1000", "0.5", "0.5", "88", "0", "0", "0", "0"},
       {"500", "0.1", "0.1", "17.6", "0", "0", "0", "0"},
       {"1.2", "105.6", "0", "0"}},
  };
  for (const auto& c : casos) {
    const Nota n = Venda(20270104, c.tipoImposto, Dados(c.regimeDoPeriodo)).Calcula();
    EXPECT_EQ(n.cabecalho.TPREGIMEIBSCBS, c.regime) << c.nome;
    for (int k = 0; k < 2; ++k) {
      const Item& i = n.itens[k];
      const char* const* e = k == 0 ? c.a : c.b;
      const Currency campos[] = {i.VALORBCIBSCBS, i.VALORIBSUF, i.VALORIBSMUN, i.VALORCBS,
                                 i.PERCIBSSN,     i.VALORIBSSN, i.PERCCBSSN,   i.VALORCBSSN};
      for (int f = 0; f < 8; ++f) EXPECT_EQ(V(campos[f]), V(C(e[f]))) << c.nome << " item " << k + 1 << " campo " << f;
    }
    EXPECT_EQ(V(n.cabecalho.TOTALIBS), V(C(c.totais[0]))) << c.nome;
    EXPECT_EQ(V(n.cabecalho.TOTALCBS), V(C(c.totais[1]))) << c.nome;
    EXPECT_EQ(V(n.cabecalho.TOTALIBSSN), V(C(c.totais[2]))) << c.nome;
    EXPECT_EQ(V(n.cabecalho.TOTALCBSSN), V(C(c.totais[3]))) << c.nome;
  }
  // vItem: the DAS's taxes stay out of it; the regular ones join it from 2027.
  EXPECT_EQ(V(Venda(20270104, 3).Calcula().cabecalho.TOTALNOTAIBSCBS), "1500");
  EXPECT_EQ(V(Venda(20270104, 6).Calcula().cabecalho.TOTALNOTAIBSCBS), "1501.06");
  EXPECT_EQ(V(Venda(20270104, 3, Dados(3)).Calcula().cabecalho.TOTALNOTAIBSCBS), "1606.8");
}

TEST(IbsCbsSimplesTest, BeforeTheFourthOfJanuaryOutsideItsPeriodAndForOtherRevenue) {
  // 3 January: no group nor regime, as before.
  const Nota antes = Venda(20270103, 3).Calcula();
  EXPECT_EQ(antes.cabecalho.TPREGIMEIBSCBS, 0);
  EXPECT_EQ(V(antes.itens[0].VALORCBSSN), "0");
  EXPECT_EQ(V(antes.itens[0].VALORCBS), "0");
  // The option's half-year ends on 30 June: a note of 1 July is inside the DAS again.
  EXPECT_EQ(Venda(20270630, 3, Dados(3)).Calcula().cabecalho.TPREGIMEIBSCBS, 3);
  EXPECT_EQ(Venda(20270701, 3, Dados(3)).Calcula().cabecalho.TPREGIMEIBSCBS, 1);
  // A company of the regular regimes (CRT 3) has none of it.
  Venda normal(20270104, 1);
  EXPECT_EQ(normal.Calcula().cabecalho.TPREGIMEIBSCBS, 0);
  // Revenue outside the Simples (90) keeps its regular figures inside the DAS's regime, and a line its
  // CST does not tax (an export, 410) has no share either.
  Venda v(20270104, 3);
  v.nota.itens[0].CATIVSN = 90;
  v.nota.itens[1].CSTIBSCBS = 410;
  v.nota.itens[1].CCLASSTRIB = 410004;
  const Nota n = v.Calcula();
  EXPECT_EQ(V(n.itens[0].VALORCBS), "88");
  EXPECT_EQ(V(n.itens[0].VALORCBSSN), "0");
  EXPECT_EQ(V(n.itens[1].VALORCBSSN), "0");
  EXPECT_EQ(V(n.itens[1].VALORCBS), "0");
}

TEST(IbsCbsSimplesTest, TheCheckBeforeSendingNamesWhatIsMissing) {
  const auto pendencias = [](Venda& v, int regimeGravado, std::vector<LinhaIbsCbs> linhas) {
    v.nota.cabecalho.MODELO = 55;
    v.nota.cabecalho.TPREGIMEIBSCBS = regimeGravado;
    return PendenciasIbsCbs(v.nota.cabecalho, linhas, v.ctx);
  };
  const auto junta = [](const std::vector<std::string>& r) {
    std::string t;
    for (const auto& m : r) t += m + "\n";
    return t;
  };
  LinhaIbsCbs a{0, 1};
  a.atividadeSN = 1;
  a.aliquotasSN[0] = C("0.0288");
  a.aliquotasSN[1] = C("1.0929");
  // All in place: nothing, not even the regular rates the DAS pays in their place (stored as zero).
  for (auto& r : a.aliquotas) r = C("0");
  {
    Venda v(20270104, 3);
    EXPECT_EQ(junta(pendencias(v, 1, {a})), "");
  }
  // February has no shares: the month is named, with the activity and where to type them.
  {
    Venda v(20270210, 3);
    const std::string t = junta(pendencias(v, 1, {a, a}));
    EXPECT_NE(t.find("Não há a partilha do DAS do IBS e da CBS de 02/2027 para a atividade 01 do Simples Nacional "
                     "(cAtivSN): informe-a em Utilitários › Partilha do DAS"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("Não há a partilha"), t.rfind("Não há a partilha")) << "one line for the month, not one per item";
  }
  // A product without its activity; a note computed in another regime; shares stored before the
  // accountant's correction; a period of the sub-limit's regime for a CRT 1 company.
  struct Caso {
    const char* nome;
    int regimeGravado;
    int atividade;
    const char* cbsGravada;
    int regimeDoPeriodo;
    const char* trecho;
  } casos[] = {
      {"sem atividade", 1, 0, "1.0929", 0, "Item 1: falta a atividade do Simples Nacional (cAtivSN) do produto"},
      {"outro regime", 0, 1, "1.0929", 0,
       "A nota foi calculada no regime do IBS/CBS \"nenhum\", e o cadastro da empresa dá \"IBS e CBS no DAS\" para "
       "04/01/2027: abra a nota na janela e grave-a"},
      {"partilha antiga", 1, 1, "1.1000", 0,
       "Item 1: a parcela da CBS no DAS gravada (1,1000%) não é a de 01/2027 (1,0929%)"},
      {"sublimite com CRT 1", 2, 1, "1.0929", 2,
       "O regime do IBS/CBS da empresa em 04/01/2027 (IBS pelo regime regular e CBS no DAS (sublimite excedido)) não "
       "cabe à sua tributação (Simples Nacional): corrija-o em Utilitários › Empresa, página IBS/CBS."},
  };
  for (const auto& c : casos) {
    Venda v(20270104, 3, Dados(c.regimeDoPeriodo));
    LinhaIbsCbs l = a;
    l.atividadeSN = c.atividade;
    l.aliquotasSN[1] = C(c.cbsGravada);
    const std::string t = junta(pendencias(v, c.regimeGravado, {l}));
    EXPECT_NE(t.find(c.trecho), std::string::npos) << c.nome << ": " << t;
  }
  // Without the company's data the note is not sent.
  Venda sem(20270104, 3, nullptr);
  EXPECT_NE(junta(pendencias(sem, 1, {a})).find("não puderam ser lidos do servidor"), std::string::npos);
}

}  // namespace simples_teste
}  // namespace qv::nfe::calc
