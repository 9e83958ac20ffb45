#include "engines/regras/RegrasDFe.h"
#include "engines/regras/RegrasNFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace dfe::regras {
namespace {

namespace fs = std::filesystem;

std::string Le(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A golden file masks the moments of its writing ("<dhEmi>*</dhEmi>"): they become a day of the month its key
// names, when the note was written.
std::string SemMascaras(std::string xml) {
  std::smatch m;
  std::string aamm = "2612";
  if (std::regex_search(xml, m, std::regex("Id=\"(?:NFe|CTe|MDFe)\\d{2}(\\d{4})"))) aamm = m.str(1);
  const std::string dh = "20" + aamm.substr(0, 2) + "-" + aamm.substr(2, 2) + "-15T10:00:00-03:00";
  return std::regex_replace(xml, std::regex(">\\*</(dh\\w+)>"), ">" + dh + "</$1>");
}

// A document is checked as received a minute after it was issued (its protocol's moment when it has one).
Contexto RecebidoApos(const Documento& d) {
  Contexto c;
  const auto recibo = d.Segundos("//*[local-name()='dhRecbto']");
  c.recebimento = recibo ? *recibo : d.Segundos("n:ide/n:dhEmi").value_or(0) + 60;
  return c;
}

struct Tipo {
  const char* nome;
  const char* grupo;
  const char* ns;
  const std::vector<Regra>& (*tabela)();
  std::vector<int> modelos;
  // What every document of the kind carries: a file without it is a fragment (a signing test's sample,
  // a distribution's summary), or a model no authority receives (an order's XML "sem valor fiscal").
  const char* esqueleto;
};
const Tipo kTipos[] = {
    {"NF-e e NFC-e", "infNFe", kNsNFe, &RegrasNFe, {55, 65}, "n:ide/n:dhEmi and n:emit/n:enderEmit and n:det"},
    {"CT-e, CT-e OS e GTV-e", "infCte", kNsCTe, &RegrasCTe, {57, 67, 64}, "n:ide/n:dhEmi and n:emit/n:enderEmit"},
    {"MDF-e", "infMDFe", kNsMDFe, &RegrasMDFe, {58}, "n:ide/n:dhEmi and n:emit/n:enderEmit"}};

bool Ignorada(const fs::path& p) {
  const std::string n = p.filename().string();
  return n == ".git" || n.starts_with("build") || n == "node_modules";
}

// Every document the tree's fixtures and golden files hold, found by its information group: each passes every
// rule of its table, as the authority would take it. A fixture that should be refused names its rule in its
// file name ("...-rejeicao-NNN.xml") and must break that rule.
TEST(RegrasDFe, TodoDocumentoDasFixturesPassaAsRegrasDaSuaTabela) {
  std::map<std::string, int> documentos;
  std::vector<std::string> falhas, fragmentos;
  for (auto it = fs::recursive_directory_iterator(QV_RAIZ_FONTES); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && Ignorada(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
    const std::string xml = Le(it->path());
    for (const Tipo& t : kTipos) {
      if (xml.find(std::string("<") + t.grupo) == std::string::npos) continue;
      const std::string texto = SemMascaras(xml);
      Documento d(texto, t.grupo, t.ns);
      if (!d.Lido()) continue;
      const int modelo = static_cast<int>(d.Inteiro("n:ide/n:mod"));
      if (!d.Tem((std::string("self::node()[") + t.esqueleto + "]").c_str()) ||
          std::find(t.modelos.begin(), t.modelos.end(), modelo) == t.modelos.end()) {
        fragmentos.push_back(fs::relative(it->path(), QV_RAIZ_FONTES).string());
        continue;
      }
      ++documentos[t.nome];
      std::smatch m;
      const std::string nome = it->path().filename().string();
      const auto achadas = Confere(t.tabela(), d, RecebidoApos(d));
      if (std::regex_search(nome, m, std::regex("rejeicao-(\\d+)"))) {
        if (achadas.empty() || achadas.front().codigo != std::stoi(m.str(1)))
          falhas.push_back(it->path().string() + ": devia ser recusado por " + m.str(1));
        continue;
      }
      for (const Rejeicao& r : achadas)
        falhas.push_back(fs::relative(it->path(), QV_RAIZ_FONTES).string() + ": " + std::to_string(r.codigo) + " " +
                         r.motivo);
    }
  }
  for (const Tipo& t : kTipos) {
    std::cout << t.nome << ": " << t.tabela().size() << " regras, " << documentos[t.nome] << " documentos\n";
    EXPECT_GT(documentos[t.nome], 0) << t.nome << ": a varredura não achou documento algum";
  }
  for (const auto& f : fragmentos) std::cout << "não é documento de autoridade alguma: " << f << "\n";
  std::string todas;
  for (const auto& f : falhas) todas += f + "\n";
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " regras quebradas:\n" << todas;
}

// The codes of a table are one rule each (a code repeats only where the layout gives one code two texts, by
// model: 769 for the NF-e and the NFC-e).
TEST(RegrasDFe, CadaCodigoUmaRegraPorModelo) {
  for (const Tipo& t : kTipos) {
    std::set<std::pair<int, int>> vistos;
    for (const Regra& r : t.tabela()) {
      EXPECT_TRUE(vistos.insert({r.codigo, r.modelo}).second) << t.nome << ": " << r.codigo;
      EXPECT_NE(std::string(r.texto).find_first_not_of(' '), std::string::npos) << r.codigo;
    }
  }
}

std::string Fixture(const char* caminho) { return SemMascaras(Le(fs::path(QV_RAIZ_FONTES) / caminho)); }

std::vector<int> Codigos(const std::string& xml, const std::vector<Regra>& tabela, const char* grupo, const char* ns) {
  Documento d(xml, grupo, ns);
  std::vector<int> r;
  for (const Rejeicao& x : Confere(tabela, d, RecebidoApos(d))) r.push_back(x.codigo);
  return r;
}

std::string Troca(std::string s, const std::string& de, const std::string& para) {
  const auto p = s.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) s.replace(p, de.size(), para);
  return s;
}

// A sale to the United States: 7.101 with idDest 3 passes; an in-state CFOP is refused by the rule of its
// destination, however idDest is set (the layout's guide: the CFOP's first digit and idDest agree).
TEST(RegrasDFe, NotaParaOExteriorComCFOPDeDentroDoEstadoERecusada) {
  const std::string exportacao = Fixture("fiscal/nfe/envio/tests/data/exportacao.xml");
  ASSERT_EQ(Codigos(exportacao, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{});
  const std::string interna = Troca(Troca(exportacao, "<CFOP>7101</CFOP>", "<CFOP>5102</CFOP>"), "<idDest>3</idDest>",
                                    "<idDest>1</idDest>");
  EXPECT_EQ(Codigos(interna, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{773});
  const std::string soCfop = Troca(exportacao, "<CFOP>7101</CFOP>", "<CFOP>5102</CFOP>");
  EXPECT_EQ(Codigos(soCfop, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{733});
  // The authority answers the first rule, with its published text and the item.
  Documento d(soCfop, "infNFe", kNsNFe);
  const auto primeira = Confere(RegrasNFe(), d, RecebidoApos(d), false);
  ASSERT_EQ(primeira.size(), 1u);
  EXPECT_EQ(primeira.front().motivo, "Rejeição: CFOP de operação interna e idDest <> 1 [nItem: 1]");
}

// A trip from São Paulo to Minas Gerais is a service between states: 6.353, not 5.353.
TEST(RegrasDFe, CTeEntreEstadosComCFOPDeDentroDoEstadoERecusado) {
  const std::string cte = Fixture("engines/cte/tests/data/cte400-rodo.xml");
  ASSERT_EQ(Codigos(cte, RegrasCTe(), "infCte", kNsCTe), std::vector<int>{});
  const std::string mg = Troca(Troca(cte, "<UFFim>PR</UFFim>", "<UFFim>MG</UFFim>"), "<cMunFim>4106902</cMunFim>",
                               "<cMunFim>3106200</cMunFim>");
  EXPECT_EQ(Codigos(mg, RegrasCTe(), "infCte", kNsCTe), std::vector<int>{});
  EXPECT_EQ(Codigos(Troca(mg, "<CFOP>6353</CFOP>", "<CFOP>5353</CFOP>"), RegrasCTe(), "infCte", kNsCTe),
            std::vector<int>{519});
  // Within the state it is 5.353; the municipality of the trip's end must lie in its state.
  const std::string sp = Troca(Troca(mg, "<UFFim>MG</UFFim>", "<UFFim>SP</UFFim>"), "<cMunFim>3106200</cMunFim>",
                               "<cMunFim>3509502</cMunFim>");
  EXPECT_EQ(Codigos(sp, RegrasCTe(), "infCte", kNsCTe), std::vector<int>{519});
  EXPECT_EQ(Codigos(Troca(sp, "<CFOP>6353</CFOP>", "<CFOP>5353</CFOP>"), RegrasCTe(), "infCte", kNsCTe),
            std::vector<int>{});
  EXPECT_EQ(Codigos(Troca(mg, "<UFFim>MG</UFFim>", "<UFFim>RJ</UFFim>"), RegrasCTe(), "infCte", kNsCTe),
            std::vector<int>{414});
}

// The CT-e's IBS and CBS (its group imp/IBSCBS), by its own technical note of the reform (2025.001-RTC
// v1.09, section 5), with its codes and texts: the group owed from 5 January 2026 by an issuer of the
// normal regime and never by one of the Simples Nacional (rule 001's exception), each year's rates, the
// classification against its CST and the document, the reduction's percentage and effective rate, the
// values and their sum.
TEST(RegrasDFe, IbsCbsDoCTePelasRegrasDoGrupo) {
  const std::string de2026 = Fixture("engines/cte/tests/data/cte400-ibscbs.xml");
  const std::string de2027 = Fixture("engines/cte/tests/data/cte400-aereo-ibscbs-reduzida.xml");
  const std::string os = Fixture("engines/cte/tests/data/cteos400-ibscbs.xml");
  for (const std::string* x : {&de2026, &de2027, &os}) ASSERT_EQ(Codigos(*x, RegrasCTe(), "infCte", kNsCTe), std::vector<int>{});
  const std::string semGrupo = std::regex_replace(de2026, std::regex("<IBSCBS>.*</IBSCBS><vTotDFe>[^<]*</vTotDFe>"), "");
  ASSERT_NE(semGrupo, de2026);
  struct Caso {
    const char* nome;
    std::string xml;
    std::vector<int> codigos;
  };
  const Caso casos[] = {
      {"regime normal de 2026 sem o grupo", semGrupo, {310}},
      {"Simples Nacional sem o grupo", Troca(semGrupo, "<CRT>3</CRT>", "<CRT>1</CRT>"), {}},
      {"IBS estadual de 2027 em 2026", Troca(de2026, "<pIBSUF>0.1000</pIBSUF>", "<pIBSUF>0.0500</pIBSUF>"), {316, 318}},
      {"IBS estadual de 2026 em 2027", Troca(de2027, "<pIBSUF>0.0500</pIBSUF>", "<pIBSUF>0.1000</pIBSUF>"), {316, 390}},
      {"IBS municipal em 2026", Troca(de2026, "<pIBSMun>0.0000</pIBSMun>", "<pIBSMun>0.0500</pIBSMun>"), {321, 323}},
      {"CBS de outra alíquota em 2026", Troca(de2026, "<pCBS>0.9000</pCBS>", "<pCBS>1.0000</pCBS>"), {326, 327}},
      {"CST inexistente", Troca(de2026, "<CST>000</CST>", "<CST>999</CST>"), {311, 313}},
      {"classificação de outro CST", Troca(de2026, "<cClassTrib>000001</cClassTrib>", "<cClassTrib>200050</cClassTrib>"),
       {313}},
      // 200001 is the NF-e's and the CT-e's, not the CT-e OS's (indCTeOS = 0); under CST 200 every part
      // asks for the reduction group (rules 009, 017 and 024: no exception for a zero rate).
      {"classificação que o CT-e OS não leva",
       Troca(Troca(os, "<CST>000</CST>", "<CST>200</CST>"), "<cClassTrib>000001</cClassTrib>", "<cClassTrib>200001</cClassTrib>"),
       {388, 366, 369, 383}},
      {"grupo sob um CST que não tributa",
       Troca(Troca(de2026, "<CST>000</CST>", "<CST>410</CST>"), "<cClassTrib>000001</cClassTrib>", "<cClassTrib>410004</cClassTrib>"),
       {314}},
      {"vIBS que não soma as partes", Troca(de2026, "<vIBS>1.09</vIBS>", "<vIBS>1.50</vIBS>"), {317}},
      {"redução de outro percentual", Troca(de2027, "<pRedAliq>40.0000</pRedAliq>", "<pRedAliq>60.0000</pRedAliq>"),
       {389, 390}},
  };
  for (const Caso& k : casos) EXPECT_EQ(Codigos(k.xml, RegrasCTe(), "infCte", kNsCTe), k.codigos) << k.nome;
  // The authority answers the first, with the note's text.
  Documento d(semGrupo, "infCte", kNsCTe);
  const auto r = Confere(RegrasCTe(), d, RecebidoApos(d), false);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.front().motivo, "Rejeição: IBS / CBS não informado");
}

// The NF-e's items read by the same rules of the group as the CT-e (Nota Técnica 2025.002-RTC v1.34, group
// UB), each on the item's imposto/IBSCBS and named by its nItem, with the NF-e's own exceptions: a debit note
// of a loss of stock (tpNFDebito 07) carries the CST without gIBSCBS (UB13-30), and a return of a note of
// 2025 owes no group (UB12-10, exception 1). A note without the group is refused (UB12-10, 1115) from a
// company of the Simples Nacional or a MEI from 4 January 2027 (observation 3), not before, and not from one
// of the normal regime, whose date the authorities are still to set (v1.33).
TEST(RegrasDFe, IbsCbsDaNFePelasRegrasDoGrupo) {
  const std::string base = Fixture("fiscal/nfe/envio/tests/data/normal.xml");
  ASSERT_EQ(Codigos(base, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{});
  const std::string item1 = "<CST>000</CST><cClassTrib>000001</cClassTrib>";
  const std::string semGrupos = std::regex_replace(
      std::regex_replace(base, std::regex("<IBSCBS>.*?</IBSCBS>"), ""), std::regex("<IBSCBSTot>.*</IBSCBSTot>"), "");
  ASSERT_EQ(Codigos(semGrupos, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{}) << "the normal regime's";
  // The note of a company of the Simples Nacional (or a MEI), its day moved, and its key with it (the key's
  // year and month, and its check digit by the layout's modulo 11): from 4 January 2027.
  const auto simples = [&](const char* crt, const char* dia) {
    const std::string antiga = "35261211222333000181550010000001011401370571";
    std::string chave = antiga.substr(0, 2) + std::string(dia).substr(2, 2) + std::string(dia).substr(5, 2) +
                        antiga.substr(6, 37);
    int soma = 0;
    for (int i = 42, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1) soma += (chave[i] - '0') * peso;
    const int dv = 11 - soma % 11 >= 10 ? 0 : 11 - soma % 11;
    chave += static_cast<char>('0' + dv);
    std::string xml = Troca(Troca(semGrupos, "<CRT>3</CRT>", std::string("<CRT>") + crt + "</CRT>"), "<dhEmi>2026-12-15",
                            std::string("<dhEmi>") + dia);
    xml = Troca(Troca(xml, antiga, chave), "<cDV>1</cDV>", "<cDV>" + std::string(1, chave.back()) + "</cDV>");
    return std::regex_replace(xml, std::regex("<dhSaiEnt>2026-12-15"), std::string("<dhSaiEnt>") + dia);
  };
  const std::string semGIBSCBS = Troca(base, base.substr(base.find(item1) + item1.size(),
                                                         base.find("</IBSCBS>") - base.find(item1) - item1.size()),
                                       "");
  struct Caso {
    const char* nome;
    std::string xml;
    std::vector<int> codigos;
  };
  const Caso casos[] = {
      {"CBS de outra alíquota em 2026", Troca(base, "<pCBS>0.9000</pCBS>", "<pCBS>1.0000</pCBS>"), {1037, 1069}},
      {"CST inexistente", Troca(base, "<CST>000</CST><cClassTrib>", "<CST>999</CST><cClassTrib>"), {1020, 1024}},
      {"classificação inexistente", Troca(base, "<cClassTrib>000001</cClassTrib>", "<cClassTrib>000999</cClassTrib>"),
       {1023}},
      {"classificação que a NF-e não leva", Troca(base, "<cClassTrib>000001</cClassTrib>", "<cClassTrib>000002</cClassTrib>"),
       {1025}},
      {"grupo sob um CST que não tributa",
       Troca(base, item1, "<CST>410</CST><cClassTrib>410004</cClassTrib>"), {1021}},
      {"grupo ausente sob um CST que tributa", semGIBSCBS, {1022, 1076, 1080, 1085, 1091}},
      // The item's and so the note's total (W.., 1085).
      {"vIBS que não soma as partes", Troca(base, "<vIBS>0.08</vIBS><gCBS>", "<vIBS>0.50</vIBS><gCBS>"), {1150, 1085}},
      {"valor da CBS a mais de um centavo", Troca(base, "<vCBS>0.74</vCBS>", "<vCBS>0.76</vCBS>"), {1069, 1091}},
      {"valor da CBS a um centavo", Troca(Troca(base, "<vCBS>0.74</vCBS>", "<vCBS>0.75</vCBS>"), "<vCBS>0.75</vCBS><vCredPres>",
                                           "<vCBS>0.76</vCBS><vCredPres>"),
       {}},
  };
  for (const Caso& k : casos) EXPECT_EQ(Codigos(k.xml, RegrasNFe(), "infNFe", kNsNFe), k.codigos) << k.nome;
  const auto tem = [](const std::string& xml, int codigo) {
    const auto c = Codigos(xml, RegrasNFe(), "infNFe", kNsNFe);
    return std::find(c.begin(), c.end(), codigo) != c.end();
  };
  const auto debito = [&](const char* tipo) {
    return Troca(semGIBSCBS, "<finNFe>1</finNFe>", std::string("<finNFe>6</finNFe><tpNFDebito>") + tipo + "</tpNFDebito>");
  };
  EXPECT_TRUE(tem(debito("01"), 1022));
  EXPECT_FALSE(tem(debito("07"), 1022)) << "a loss of stock";
  for (const char* crt : {"1", "2", "4"}) {
    EXPECT_TRUE(tem(simples(crt, "2027-01-04"), 1115)) << crt;
    EXPECT_FALSE(tem(simples(crt, "2027-01-03"), 1115)) << crt;
  }
  EXPECT_FALSE(tem(simples("3", "2027-01-04"), 1115));
  const auto devolucao = [&](const char* ano) {
    return Troca(simples("1", "2027-01-04"), "<finNFe>1</finNFe>",
                 "<finNFe>4</finNFe><NFref><refNFe>35" + std::string(ano) + std::string(40, '1') + "</refNFe></NFref>");
  };
  EXPECT_TRUE(tem(devolucao("26"), 1115));
  EXPECT_FALSE(tem(devolucao("25"), 1115)) << "a return of a note of 2025";
  // The authority answers the item's rule naming the item.
  Documento d(simples("1", "2027-01-04"), "infNFe", kNsNFe);
  const auto r = Confere(RegrasNFe(), d, RecebidoApos(d), false);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.front().motivo, "Rejeição: IBS/CBS não informado [nItem: 1]");
}

// The official tables' indicators and NT 2025.002-RTC v1.34's changes, on the first item of a note of 2026
// (vBC 82.00; IBS of the state 0.10 %, of the municipality 0 %, CBS 0.90 %):
// - CST 200 (200034, 60 % off) asks for the reduction group (ind_gRed = 1) only where the rate is above
//   zero: without any, the state's (1033) and the CBS's (1079) are missing, the municipality's not
//   (UB45-20); one on its zero rate is taken (UB45-15, disabled by v1.34), as under CST 000 it is refused
//   by the CST's indicator (UB45-10, 1007); 200028 is no NF-e's (indNFe = 0: 1025).
// - A CBS rate of zero is refused (UB56-10, 1037) but within one incentive area: issuer and recipient in
//   the Zona Franca de Manaus, the goods none the rule lists (beer, 2203, is).
// - The operation's presumed credit: cCredPres 04 is deducted from the item's IBS (ind_DeduzCredPres,
//   UB54a-10: vIBS = 0.08 - 0.04 = 0.04), 01 is not; a classification whose ind_gCredPresOper is 0 (000001)
//   refuses the group (UB120-20, 1175) but for a used movable good (indBemMovelUsado); a code none of the
//   table's is refused (UB122-10, 1055), and one that asks the CBS's group refuses its absence (1058).
TEST(RegrasDFe, OsIndicadoresDasTabelasOficiais) {
  const std::string base = Fixture("fiscal/nfe/envio/tests/data/normal.xml");
  const auto codigos = [](const std::string& xml) { return Codigos(xml, RegrasNFe(), "infNFe", kNsNFe); };
  const auto tem = [&](const std::string& xml, int codigo) {
    const auto c = codigos(xml);
    return std::find(c.begin(), c.end(), codigo) != c.end();
  };
  const std::string item1 = "<CST>000</CST><cClassTrib>000001</cClassTrib>";
  const std::string mun1 = "<pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun>";
  const std::string redMun = "<pIBSMun>0.0000</pIBSMun><gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet>"
                             "</gRed><vIBSMun>0.00</vIBSMun>";
  const std::string cst200 = Troca(base, item1, "<CST>200</CST><cClassTrib>200034</cClassTrib>");
  EXPECT_EQ(codigos(cst200), (std::vector<int>{1033, 1079}));
  EXPECT_EQ(codigos(Troca(cst200, mun1, redMun)), (std::vector<int>{1033, 1079}));
  EXPECT_EQ(codigos(Troca(base, mun1, std::regex_replace(redMun, std::regex("60.0000"), "0.0000"))), std::vector<int>{1007});
  EXPECT_EQ(codigos(Troca(base, item1, "<CST>200</CST><cClassTrib>200028</cClassTrib>")),
            (std::vector<int>{1025, 1033, 1079}));

  const std::string cbsZero = Troca(Troca(base, "<pCBS>0.9000</pCBS><vCBS>0.74</vCBS>", "<pCBS>0.0000</pCBS><vCBS>0.00</vCBS>"),
                                    "<vCBS>0.75</vCBS>", "<vCBS>0.01</vCBS>");
  EXPECT_EQ(codigos(cbsZero), std::vector<int>{1037});
  // Issuer and recipient in Manaus.
  const auto naZfm = [&](const std::string& xml) {
    const std::string sp = "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>";
    return Troca(Troca(xml, sp, "<cMun>1302603</cMun><xMun>MANAUS</xMun><UF>AM</UF>"), sp,
                 "<cMun>1302603</cMun><xMun>MANAUS</xMun><UF>AM</UF>");
  };
  EXPECT_FALSE(tem(naZfm(cbsZero), 1037)) << "both in the Zona Franca";
  EXPECT_TRUE(tem(naZfm(Troca(cbsZero, "<NCM>06109100</NCM>", "<NCM>22030000</NCM>")), 1037)) << "beer";

  const auto credito = [&](const char* codigo, const char* vIbs, bool usado = false) {
    std::string x = Troca(base, "</gIBSCBS></IBSCBS>",
                          std::string("</gIBSCBS><gCredPresOper><vBCCredPres>82.00</vBCCredPres><cCredPres>") + codigo +
                              "</cCredPres><gIBSCredPres><pCredPres>0.0500</pCredPres><vCredPres>0.04</vCredPres>"
                              "</gIBSCredPres></gCredPresOper></IBSCBS>");
    x = Troca(x, "<vIBS>0.08</vIBS><gCBS>", std::string("<vIBS>") + vIbs + "</vIBS><gCBS>");
    if (usado) x = Troca(x, "<indTot>1</indTot>", "<indTot>1</indTot><indBemMovelUsado>1</indBemMovelUsado>");
    return x;
  };
  EXPECT_TRUE(tem(credito("04", "0.08"), 1150));
  EXPECT_FALSE(tem(credito("04", "0.04"), 1150));
  EXPECT_FALSE(tem(credito("01", "0.08"), 1150));
  EXPECT_TRUE(tem(credito("04", "0.04"), 1175));
  EXPECT_FALSE(tem(credito("04", "0.04", true), 1175)) << "a used movable good";
  EXPECT_TRUE(tem(credito("04", "0.04"), 1058)) << "04 asks for the CBS's credit too";
  EXPECT_TRUE(tem(credito("99", "0.08"), 1055));
}

// One fault of each family, with the rule the published text gives it.
TEST(RegrasDFe, UmDefeitoPorFamiliaDeRegras) {
  const std::string base = Fixture("fiscal/nfe/envio/tests/data/normal.xml");
  ASSERT_EQ(Codigos(base, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{});
  struct Caso {
    const char* de;
    const char* para;
    std::vector<int> codigos;
  };
  const Caso casos[] = {
      {"<cNF>", "<cNF>1", {502}},                                // the numeric code no longer composes the key
      {"<vNF>", "<vNF>1", {610}},                                // the note's total
      {"<tpNF>1</tpNF>", "<tpNF>0</tpNF>", {519, 519}},           // an exit CFOP on each item of an entry note
      {"<UF>SP</UF><CEP>01001000", "<UF>RJ</UF><CEP>01001000", {773}},  // another state's buyer, not in the shop
      {"<vICMS>18.00</vICMS>", "<vICMS>18.50</vICMS>", {528, 532}},      // the item's ICMS, and so the total's
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(Codigos(Troca(base, k.de, k.para), RegrasNFe(), "infNFe", kNsNFe), k.codigos) << k.de;
  }
}

}  // namespace
}  // namespace dfe::regras

namespace dfe::regras {
namespace {

// A Simples Nacional company's notes of 2027 (Nota Técnica 2026.005 as the project reads it), the filler's
// golden files: inside the DAS (tpRegimeIBSCBS 1: CST and classification with gTribSN, no gIBSCBS) and past
// the sub-limit (2: the IBS regular in gIBSCBS, the CBS in gTribSN), each broken one way at a time.
TEST(RegrasDFe, OSimplesNacionalDe2027PelasRegrasDoSeuRegime) {
  const std::string das = Fixture("fiscal/nfe/envio/tests/data/simples-das-2027.xml");
  const std::string sublimite = Fixture("fiscal/nfe/envio/tests/data/simples-sublimite-2027.xml");
  ASSERT_EQ(Codigos(das, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{});
  ASSERT_EQ(Codigos(sublimite, RegrasNFe(), "infNFe", kNsNFe), std::vector<int>{});
  const std::string gTribSN = das.substr(das.find("<gTribSN>"), das.find("</gTribSN>") + 10 - das.find("<gTribSN>"));
  const std::string gTribSNTot = "<gTribSN><vIBSSN>0.29</vIBSSN><vCBSSN>10.93</vCBSSN></gTribSN>";
  const std::string gIBSCBS = sublimite.substr(sublimite.find("<gIBSCBS>"),
                                               sublimite.find("</gIBSCBS>") + 10 - sublimite.find("<gIBSCBS>"));
  struct Caso {
    const char* nome;
    std::string xml;
    std::vector<int> codigos;
  };
  const Caso casos[] = {
      // A Simples note of 2027 that names no regime: its lines' gTribSN and cAtivSN then belong to none, and
      // their CST asks the regular group.
      {"sem o regime", Troca(das, "<tpRegimeIBSCBS>1</tpRegimeIBSCBS>", ""), {1022, 1200, 1204, 1206}},
      // The option for the regular regime: no share of the DAS, the regular group in its place.
      {"opção pelo regular com gTribSN", Troca(das, "<tpRegimeIBSCBS>1</tpRegimeIBSCBS>", "<tpRegimeIBSCBS>3</tpRegimeIBSCBS>"),
       {1022, 1206}},
      {"no DAS sem gTribSN", Troca(Troca(das, gTribSN, ""), gTribSNTot, ""), {1205}},
      {"total de gTribSN sem os itens", Troca(das, gTribSN, ""), {1205, 1212, 1213, 1214}},
      {"sublimite com CRT 1", Troca(das, "<tpRegimeIBSCBS>1</tpRegimeIBSCBS>", "<tpRegimeIBSCBS>2</tpRegimeIBSCBS>"),
       {1022, 1202, 1208}},
      {"sem a atividade", Troca(das, "<cAtivSN>01</cAtivSN>", ""), {1203}},
      {"receita fora do Simples com gTribSN", Troca(das, "<cAtivSN>01</cAtivSN>", "<cAtivSN>90</cAtivSN>"), {1022, 1206}},
      {"CBS no DAS a dois centavos", Troca(Troca(das, "<vCBSSN>10.93</vCBSSN></gCBSSN>", "<vCBSSN>10.95</vCBSSN></gCBSSN>"),
                                           "<vCBSSN>10.93</vCBSSN></gTribSN></IBSCBSTot>", "<vCBSSN>10.95</vCBSSN></gTribSN></IBSCBSTot>"),
       {1210}},
      {"CBS no DAS a um centavo", Troca(Troca(das, "<vCBSSN>10.93</vCBSSN></gCBSSN>", "<vCBSSN>10.94</vCBSSN></gCBSSN>"),
                                        "<vCBSSN>10.93</vCBSSN></gTribSN></IBSCBSTot>", "<vCBSSN>10.94</vCBSSN></gTribSN></IBSCBSTot>"),
       {}},
      {"IBS no DAS de outra alíquota", Troca(das, "<pIBSSN>0.0288</pIBSSN>", "<pIBSSN>0.0500</pIBSSN>"), {1209}},
      {"total da CBS no DAS", Troca(das, "<vCBSSN>10.93</vCBSSN></gTribSN></IBSCBSTot>", "<vCBSSN>10.92</vCBSSN></gTribSN></IBSCBSTot>"),
       {1214}},
      // Past the sub-limit the DAS pays the CBS: a regular-rate CBS beside it is refused, and so is the IBS's share.
      {"sublimite com a CBS regular",
       Troca(sublimite, "<vIBS>0.82</vIBS></gIBSCBS>",
             "<vIBS>0.82</vIBS><gCBS><pCBS>8.8000</pCBS><vCBS>72.16</vCBS></gCBS></gIBSCBS>"),
       {1091, 1207}},
      {"sublimite com o IBS no DAS",
       Troca(sublimite, "<gTribSN><gCBSSN>", "<gTribSN><gIBSSN><pIBSSN>0.0288</pIBSSN><vIBSSN>0.29</vIBSSN></gIBSSN><gCBSSN>"),
       {1208, 1213}},
      {"sublimite sem o IBS regular", Troca(sublimite, gIBSCBS, ""), {1022, 1076, 1080, 1084, 1085}},
  };
  for (const Caso& k : casos) EXPECT_EQ(Codigos(k.xml, RegrasNFe(), "infNFe", kNsNFe), k.codigos) << k.nome;
  // An issuer of the regular regimes names no regime; a CRT 1 note of 3 January carries none of the groups.
  const auto crt3 = Codigos(Troca(das, "<CRT>1</CRT>", "<CRT>3</CRT>"), RegrasNFe(), "infNFe", kNsNFe);
  EXPECT_NE(std::find(crt3.begin(), crt3.end(), 1201), crt3.end());
}

}  // namespace
}  // namespace dfe::regras
