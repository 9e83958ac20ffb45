#include "engines/cte/CTeR.h"
#include "engines/cte/CTeW.h"
#include "engines/cte/tests/CTeCasos.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/Gerador.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/core/dfe/tests/DecimaisDoLeiaute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace cte {
namespace {

using namespace teste;

std::string Golden(const std::string& nome) {
  std::ifstream f(std::string(QV_CTE_TEST_DATA) + "/" + nome + ".xml", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TCTe& LerTexto(TCTe& c, const std::string& xml) {
  TCTeR r(c);
  r.Arquivo = xml;
  r.LerXml();
  return c;
}

TEST(CTeR, SeguroDoMultimodalFicaNoMultimodal) {
  TCTe c;
  LerTexto(c, Golden("cte400-multimodal"));
  EXPECT_EQ(c.infCTeNorm.seg.Count(), 0);
  EXPECT_EQ(c.infCTeNorm.multimodal.seg.nApol, "AP1");
  EXPECT_EQ(c.infCTeNorm.multimodal.seg.infSeg.xSeg, "SEGURADORA X");
}

TEST(CTeR, TextoEscapadoVoltaComoTexto) {
  TCTe c;
  LerTexto(c, Golden("cte400-rodo"));
  EXPECT_EQ(c.Compl.xObs, "a < b <BR> & c");
  EXPECT_EQ(c.Compl.ObsCont[0].xCampo, "PEDIDO");
}

TEST(CTeR, NomesAntigosDoLeiaute200) {
  TCTe c;
  LerTexto(c, Golden("cte200-rodo"));
  EXPECT_EQ(c.ide.toma03.Toma, tmRemetente);
  // tomaTerceiro (GTV-e) and chave (previous electronic documents of the old layouts).
  std::string xml = Golden("gtve400");
  const std::string toma = "<toma><toma>0</toma></toma>";
  const std::size_t p = xml.find(toma);
  ASSERT_NE(p, std::string::npos);
  xml.replace(p, toma.size(),
              "<tomaTerceiro><toma>4</toma><CNPJ>04252011000110</CNPJ><xNome>OUTRO TOMADOR</xNome><enderToma>"
              "<xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
              "<UF>SP</UF></enderToma></tomaTerceiro>");
  TCTe g;
  LerTexto(g, xml);
  EXPECT_EQ(g.ide.toma4.toma, tmOutros);
  EXPECT_EQ(g.ide.toma4.xNome, "OUTRO TOMADOR");
  EXPECT_EQ(g.ide.toma4.enderToma.cMun, 3550308);
}

TEST(CTeR, SemIdOuSemVersaoRecusado) {
  std::string semId = Golden("cte400-rodo");
  const std::size_t id = semId.find(" Id=\"");
  semId.erase(id, semId.find('"', id + 5) + 1 - id);
  TCTe a;
  EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(a, semId); }), "Não encontrei o atributo: Id");
  // A document cut short is no XML, and says so naming itself, not that it lacks an Id.
  const std::string cortado = Golden("cte400-rodo").substr(0, 600);
  TCTe cortadoLido;
  EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(cortadoLido, cortado); }).rfind("O documento CT-e não é um XML válido: linha 1: ", 0), 0u);
  std::string semVersao = Golden("cte400-rodo");
  semVersao.replace(semVersao.find("<infCte versao=\"4.00\""), 21, "<infCte");
  TCTe b;
  EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(b, semVersao); }), "Não encontrei o atributo: versao");
  // A document type is refused as such (it read as a document without its Id), and so is an element past the
  // bound of attributes (100,000 of them on infCte took seconds, each checked against all before it).
  std::string comDtd = Golden("cte400-rodo");
  comDtd.insert(comDtd.find("<cteProc") != std::string::npos ? comDtd.find("<cteProc") : comDtd.find("<CTe"),
                "<!DOCTYPE CTe [<!ENTITY e \"x\">]>");
  TCTe c;
  EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(c, comDtd); }).rfind("O documento CT-e traz uma declaração de tipo de "
                                                                  "documento (DOCTYPE)", 0),
            0u);
  std::string atributos = Golden("cte400-rodo");
  std::string muitos;
  for (int i = 0; i < 20000; ++i) muitos += " a" + std::to_string(i) + "=\"1\"";
  atributos.insert(atributos.find("<infCte ") + 7, muitos);
  TCTe d;
  EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(d, atributos); }),
            "O documento CT-e tem um elemento com mais de 256 atributos.");
}

// A number field is read whole into its type or the document is refused naming the field: the digits alone
// made nCT 4294967297 read as 1 (cut to 32 bits), 2147483648 as -2147483648 and 1.5e3 as 153. The schema's
// TNF is digits (blanks around are the XML's); a field left empty reads 0 as before.
TEST(CTeR, NumerosLidosInteirosOuRecusadosPeloCampo) {
  const std::string base = Golden("cte400-rodo");
  const auto comNct = [&](const std::string& valor) {
    std::string xml = base;
    xml.replace(xml.find("<nCT>1</nCT>"), 12, "<nCT>" + valor + "</nCT>");
    return xml;
  };
  for (const char* cortado : {"4294967297", "2147483648", "1.5e3", "12a", "-", "9223372036854775808"}) {
    TCTe c;
    EXPECT_EQ(ssltest::Mensagem([&] { LerTexto(c, comNct(cortado)); }),
              std::string("O campo nCT tem o valor \"") + cortado +
                  "\", que não é um número inteiro entre -2147483648 e 2147483647.")
        << cortado;
  }
  for (const auto& [texto, valor] : {std::pair<const char*, int>{"000123", 123}, {" 7 ", 7}, {"2147483647", 2147483647},
                                     {"", 0}}) {
    TCTe c;
    LerTexto(c, comNct(texto));
    EXPECT_EQ(c.ide.nCT, valor) << texto;
  }
}

// Every decimal field of an imported CT-e is read from its text by its schema's form, or the document is refused
// naming the field; the largest value of a field's form a double holds comes back written as planted.
TEST(CTeR, CadaDecimalLidoDoTextoOuRecusadoNomeandoOCampo) {
  const auto esquema = dfe::teste::DecimaisDaPasta(QV_CTE_SCHEMAS);
  ASSERT_GT(esquema.size(), 30u);
  dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  for (const char* nome : {"cte400-rodo", "cte400-aereo", "cte400-aquav", "cte400-ferrov", "cte400-multimodal",
                           "cte400-ibscbs", "cte400-duto"}) {
    std::unique_ptr<TCTe> c;
    dfe::teste::ConfereDecimais(
        "CT-e", nome, Golden(nome), esquema,
        [&](const std::string& xml) {
          c = std::make_unique<TCTe>();
          LerTexto(*c, xml);
        },
        [&] {
          TCTeW w(*c);
          w.GerarXml();
          return w.Gerador().ArquivoFormatoXML;
        });
  }
}

// What the model holds but the layout has no place for is lost on the way out and stays lost.
TEST(CTeR, AssimetriasDocumentadas) {
  TCTe c;
  PreencherCTe(c);
  c.rem.locColeta.xLgr = "RUA DA COLETA";
  c.dest.locEnt.xLgr = "RUA DA ENTREGA";
  c.imp.ICMSUFFim.vBCUFFim = Cur(100);
  c.imp.ICMSUFFim.pICMSInterPart = Cur(100);
  dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  TCTeW w(c);
  w.GerarXml();
  const std::string xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_EQ(xml.find("RUA DA COLETA"), std::string::npos);
  EXPECT_EQ(xml.find("RUA DA ENTREGA"), std::string::npos);
  EXPECT_EQ(xml.find("pICMSInterPart"), std::string::npos);
  TCTe lido;
  LerTexto(lido, xml);
  EXPECT_EQ(lido.rem.locColeta.xLgr, "");
  EXPECT_EQ(lido.dest.locEnt.xLgr, "");
  EXPECT_EQ(lido.imp.ICMSUFFim.pICMSInterPart.Raw(), 0);
  TCTeW w2(lido);
  w2.GerarXml();
  EXPECT_EQ(w2.Gerador().ArquivoFormatoXML, xml);
}

}  // namespace
}  // namespace cte
