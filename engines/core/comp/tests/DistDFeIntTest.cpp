/*
 * Checks the query for distributed documents and the reading of its answer. The helpers build
 * answers as the service sends them, each document compressed with gzip, encoded in Base64 and
 * placed in a docZip element with its number and schema name. Reading reverses this and fills the
 * summary or the event fields according to the schema. Unknown schemas and oversized documents
 * stay in the list with what could be kept, whereas damaged content raises an exception.
 */
#include "engines/core/comp/DistDFeInt.h"

#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/ssl/DFeSSLUtil.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace distdfetest {

std::string GZip(const std::string& texto) {
  z_stream zs{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own format.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
  zs.avail_in = static_cast<uInt>(texto.size());
  // The buffer is large enough for the whole result, so one deflate call with Z_FINISH completes
  // the stream. The resize below then cuts it to the bytes really written.
  std::string out(deflateBound(&zs, static_cast<uLong>(texto.size())) + 32, '\0');
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& doc) {
  return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + DFeSSLUtil::EncodeBase64(GZip(doc)) + "</docZip>";
}

// A key of 44 digits; the query test removes the last one to get an invalid key.
const std::string kChave = "35240311222333000181550010000000011000000010";

// The numbers in this frame are fixed and do not depend on the documents passed in, so ultNSU and
// maxNSU must be read from their own elements.
std::string Resposta(const std::string& docs) {
  return "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>1</tpAmb>"
         "<verAplic>1.5.11</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
         "<dhResp>2024-03-15T10:20:30-03:00</dhResp><ultNSU>000000000000203</ultNSU>"
         "<maxNSU>000000000000210</maxNSU><loteDistDFeInt>" +
         docs + "</loteDistDFeInt></retDistDFeInt>";
}

}  // namespace distdfetest
using namespace distdfetest;

TEST(DistDFeInt, QueryChoosesOneFormAndPadsTheNSU) {
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
  {
    TDistDFeInt q("1.01", ns, "nfeDadosMsg", "consChNFe", "chNFe", true);
    q.tpAmb = dfeConversao::taHomologacao;
    q.cUFAutor = 35;
    q.CNPJCPF = "11222333000181";
    // NSU and Chave are both filled, and NSU wins: the expected text has no key in it. The number
    // is padded to 15 digits, so "123" becomes 000000000000123.
    q.NSU = "123";
    q.Chave = kChave;
    EXPECT_TRUE(q.GerarXML());
    EXPECT_EQ(q.Gerador.ArquivoFormatoXML,
              "<nfeDadosMsg><distDFeInt " + ns +
                  " versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><consNSU>"
                  "<NSU>000000000000123</NSU></consNSU></distDFeInt></nfeDadosMsg>");
  }
  {
    // The final false leaves cUFAutor out. With neither NSU nor Chave filled, the query takes the
    // distNSU form.
    TDistDFeInt q("1.00", ns, "", "consChMDFe", "chMDFe", false);
    q.CNPJCPF = "11222333000181";
    // Beyond 32 bits the number is kept whole.
    q.ultNSU = "999999999999";
    EXPECT_TRUE(q.GerarXML());
    EXPECT_EQ(q.Gerador.ArquivoFormatoXML.find("cUFAutor"), std::string::npos);
    EXPECT_NE(q.Gerador.ArquivoFormatoXML.find("<distNSU><ultNSU>000999999999999</ultNSU></distNSU>"),
              std::string::npos);
    // An empty ultNSU is written as fifteen zeros, so the element is still there.
    q.ultNSU.clear();
    q.GerarXML();
    EXPECT_NE(q.Gerador.ArquivoFormatoXML.find("<ultNSU>000000000000000</ultNSU>"), std::string::npos);
  }
  {
    TDistDFeInt q("1.01", ns, "nfeDadosMsg", "consChNFe", "chNFe", true);
    q.CNPJCPF = "11222333000181";
    // One digit short. GerarXML returns false and adds an alert, but the query element is written
    // all the same, so callers have to look at the result.
    q.Chave = kChave.substr(0, 43);
    EXPECT_FALSE(q.GerarXML());
    bool achou = false;
    for (const auto& a : q.Gerador.ListaDeAlertas) achou |= a.find("Chave do DFe inválida") != std::string::npos;
    EXPECT_TRUE(achou);
    EXPECT_NE(q.Gerador.ArquivoFormatoXML.find("<consChNFe><chNFe>"), std::string::npos);
  }
}

TEST(RetDistDFeInt, UnpacksEachDocumentKeepsUnknownOnesAndRefusesOversize) {
  const std::string resumo =
      "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + kChave +
      "</chNFe><CNPJ>11222333000181</CNPJ><xNome>EMPRESA &amp; FILHOS</xNome><IE>123456789</IE>"
      "<dhEmi>2024-03-10T08:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1234.56</vNF><digVal>abc=</digVal>"
      "<dhRecbto>2024-03-10T08:01:00-03:00</dhRecbto><nProt>135240000000001</nProt><cSitNFe>3</cSitNFe></resNFe>";
  const std::string completa =
      "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" + kChave +
      "\" versao=\"4.00\"><ide><tpNF>0</tpNF><dhEmi>2024-03-11T09:00:00-03:00</dhEmi></ide><emit><CPF>12345678909"
      "</CPF><xNome>Fulano</xNome><IE>ISENTO</IE></emit><total><ICMSTot><vNF>10.00</vNF></ICMSTot></total></infNFe>"
      "</NFe><protNFe versao=\"4.00\"><infProt><digVal>xyz=</digVal><dhRecbto>2024-03-11T09:01:00-03:00</dhRecbto>"
      "<nProt>135240000000002</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
  const std::string evento =
      "<resEvento versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>" + kChave +
      "</chNFe><dhEvento>2024-03-12T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
      "<xEvento>Cancelamento</xEvento><nProt>135240000000003</nProt></resEvento>";
  // 4096 characters plus the two tags make 4113 bytes, above the limit of 2048 set below. Being
  // one repeated letter it compresses to very little, so its size shows only while unpacking.
  const std::string enorme = "<resNFe>" + std::string(4096, 'x') + "</resNFe>";

  TRetDistDFeInt ret("NFe");
  ret.TamanhoMaximoDescompactado = 2048;
  ret.Leitor.Arquivo = Resposta(DocZip("000000000000200", "resNFe_v1.01.xsd", resumo) +
                                DocZip("000000000000201", "procNFe_v4.00.xsd", completa) +
                                DocZip("000000000000202", "resFuturo_v9.00.xsd", "<resFuturo/>") +
                                DocZip("000000000000203", "resEvento_v1.01.xsd", evento) +
                                DocZip("000000000000204", "resNFe_v1.01.xsd", enorme));
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.cStat, 138);
  EXPECT_EQ(ret.versao, "1.01");
  EXPECT_EQ(ret.ultNSU, "000000000000203");
  EXPECT_EQ(ret.maxNSU, "000000000000210");
  ASSERT_EQ(ret.docZip.size(), 5u);

  const auto& r = *ret.docZip[0];
  EXPECT_EQ(r.NSU, "000000000000200");
  EXPECT_EQ(r.schema, dfeConversao::schresNFe);
  // The unpacked text is kept whole, with an XML declaration put in front.
  EXPECT_EQ(r.XML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + resumo);
  EXPECT_EQ(r.resDFe.chDFe, kChave);
  EXPECT_EQ(r.resDFe.xNome, "EMPRESA & FILHOS");
  // Raw() holds the amount with four decimal places: 1234.56 is 12345600, and the 10.00 of the
  // next document is 100000.
  EXPECT_EQ(r.resDFe.vNF.Raw(), 12345600);
  EXPECT_EQ(r.resDFe.tpNF, dfeConversao::tnSaida);
  EXPECT_EQ(r.resDFe.cSitDFe, dfeConversao::snCancelado);

  // A complete document has no summary element, so the same fields are gathered from its parts:
  // the key from the Id without its "NFe" prefix, the issuer from emit, and the protocol number
  // from infProt.
  const auto& c = *ret.docZip[1];
  EXPECT_EQ(c.schema, dfeConversao::schprocNFe);
  EXPECT_TRUE(c.XML.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
  EXPECT_EQ(c.resDFe.chDFe, kChave);
  EXPECT_EQ(c.resDFe.CNPJCPF, "12345678909");
  EXPECT_EQ(c.resDFe.vNF.Raw(), 100000);
  EXPECT_EQ(c.resDFe.nProt, "135240000000002");
  EXPECT_EQ(c.resDFe.cSitDFe, dfeConversao::snAutorizado);
  EXPECT_GT(c.resDFe.dhEmi, 45000);

  // An unknown schema raises no error. The name and the packed content are kept so that a caller
  // can still store them, and XML stays empty.
  const auto& d = *ret.docZip[2];
  EXPECT_FALSE(d.SchemaReconhecido);
  EXPECT_EQ(d.NomeSchema, "resFuturo_v9.00.xsd");
  EXPECT_FALSE(d.InfZip.empty());
  EXPECT_TRUE(d.XML.empty());

  // An event fills resEvento instead of resDFe.
  const auto& e = *ret.docZip[3];
  EXPECT_EQ(e.schema, dfeConversao::schresEvento);
  EXPECT_EQ(e.resEvento.cOrgao, 35);
  EXPECT_EQ(e.resEvento.chDFe, kChave);
  EXPECT_EQ(e.resEvento.nSeqEvento, 1);
  EXPECT_EQ(e.resEvento.xEvento, "Cancelamento");

  // The oversized document is refused on its own: its XML stays empty and Erro gives the reason,
  // while LerXml still returned true for the answer.
  const auto& o = *ret.docZip[4];
  EXPECT_TRUE(o.XML.empty());
  EXPECT_NE(o.Erro.find("bytes quando descompactado, o máximo que se lê"), std::string::npos) << o.Erro;
}

TEST(RetDistDFeInt, DamagedContentIsRaisedAndEarlierDocumentsStay) {
  TRetDistDFeInt ret("NFe");
  ret.Leitor.Arquivo = Resposta(DocZip("1", "resNFe_v1.01.xsd", "<resNFe><chNFe>1</chNFe></resNFe>") +
                                "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">" +
                                DFeSSLUtil::EncodeBase64("isto nao e gzip") + "</docZip>");
  EXPECT_THROW(ret.LerXml(), std::runtime_error);
  // The damaged entry was added to the list before unpacking failed, hence two entries. The first
  // was fully read and can still be used after the exception.
  EXPECT_EQ(ret.docZip.size(), 2u);
  EXPECT_EQ(ret.docZip[0]->resDFe.chDFe, "1");

  TRetDistDFeInt vazio("NFe");
  // An answer without a batch is valid: the status is read and the list stays empty. A different
  // root element, as below, gives false.
  vazio.Leitor.Arquivo = "<retDistDFeInt versao=\"1.01\"><cStat>137</cStat></retDistDFeInt>";
  EXPECT_TRUE(vazio.LerXml());
  EXPECT_EQ(vazio.cStat, 137);
  EXPECT_TRUE(vazio.docZip.empty());
  TRetDistDFeInt outro("NFe");
  outro.Leitor.Arquivo = "<outra/>";
  EXPECT_FALSE(outro.LerXml());
}
