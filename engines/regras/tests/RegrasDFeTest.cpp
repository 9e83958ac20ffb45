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
};
const Tipo kTipos[] = {{"NF-e e NFC-e", "infNFe", kNsNFe, &RegrasNFe},
                       {"CT-e, CT-e OS e GTV-e", "infCte", kNsCTe, &RegrasCTe},
                       {"MDF-e", "infMDFe", kNsMDFe, &RegrasMDFe}};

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
bool Tem(const std::vector<int>& codigos, int codigo) {
  return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}
TEST(RegrasDFe, CTeEntreEstadosComCFOPDeDentroDoEstadoERecusado) {
  const std::string cte = Troca(Fixture("engines/cte/tests/data/cte400-rodo.xml"), "<CFOP>5353</CFOP>", "<CFOP>6353</CFOP>");
  EXPECT_FALSE(Tem(Codigos(cte, RegrasCTe(), "infCte", kNsCTe), 519));
  std::string mg = Troca(Troca(cte, "<UFFim>PR</UFFim>", "<UFFim>MG</UFFim>"), "<cMunFim>4106902</cMunFim>",
                         "<cMunFim>3106200</cMunFim>");
  EXPECT_FALSE(Tem(Codigos(mg, RegrasCTe(), "infCte", kNsCTe), 519));
  EXPECT_TRUE(Tem(Codigos(Troca(mg, "<CFOP>6353</CFOP>", "<CFOP>5353</CFOP>"), RegrasCTe(), "infCte", kNsCTe), 519));
  // Within the state it is 5.353; the municipality of the trip's end must lie in its state.
  const std::string sp = Troca(Troca(mg, "<UFFim>MG</UFFim>", "<UFFim>SP</UFFim>"), "<cMunFim>3106200</cMunFim>",
                               "<cMunFim>3509502</cMunFim>");
  EXPECT_TRUE(Tem(Codigos(sp, RegrasCTe(), "infCte", kNsCTe), 519));
  EXPECT_FALSE(Tem(Codigos(Troca(sp, "<CFOP>6353</CFOP>", "<CFOP>5353</CFOP>"), RegrasCTe(), "infCte", kNsCTe), 519));
  EXPECT_TRUE(Tem(Codigos(Troca(mg, "<UFFim>MG</UFFim>", "<UFFim>RJ</UFFim>"), RegrasCTe(), "infCte", kNsCTe), 414));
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
