/*
 * Checks how a network configuration is written to XML and read back. Each table case starts from
 * a record with every detail filled, applies its own change, and compares the text from
 * AsXMLString with an exact expected body, then validates it against the config.xsd schema and
 * reads it back. Two separate tests cover the reader's tolerance and resetting, and the trip
 * through a file on disk.
 */
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/sat/Rede.h"

#include <gtest/gtest.h>

#include <functional>

namespace rede_teste {

using namespace sat;

// nome becomes the suffix of the generated test name, so GoogleTest needs it unique and made of
// letters and digits. corpo uses plain LF and three-space indents; the test adds the XML header,
// the config element and the CRs.
struct Caso {
  const char* nome;
  std::function<void(TRede&)> preencher;
  const char* corpo;  // the lines inside config
};

// Every detail is filled in every case: the interface, address and proxy types decide what is written.
void TudoPreenchido(TRede& r) {
  r.SSID = "Loja";
  r.seg = segWPA2;
  r.codigo = "frase secreta";
  r.lanIP = "192.168.0.10";
  r.lanMask = "255.255.255.0";
  r.lanGW = "192.168.0.1";
  r.lanDNS1 = "8.8.8.8";
  r.lanDNS2 = "8.8.4.4";
  r.usuario = "loja";
  r.senha = "s3nha";
  r.proxy_ip = "10.0.0.1";
  r.proxy_porta = 3128;
  r.proxy_user = "px";
  r.proxy_senha = "pxs";
}

class RedeEscrita : public testing::TestWithParam<Caso> {};

TEST_P(RedeEscrita, SoOsCamposDoTipoDeInterfaceEnderecoEProxy) {
  TRede r;
  TudoPreenchido(r);
  // Must run after TudoPreenchido, because a case may undo what that filled, as SemFioAberta does
  // with codigo. TudoPreenchido leaves tipoInter, tipoLan and proxy alone, so a case that doesn't
  // set them relies on the values of a new TRede: ETHE, DHCP and 0.
  GetParam().preencher(r);
  TRedeW w(r);
  w.Opcoes.IdentarXML = true;
  // The writer w only shows that generation succeeds, with its alerts printed on failure; the text
  // compared below comes from r itself.
  EXPECT_TRUE(w.GerarXml()) << testing::PrintToString(w.Gerador.ListaDeAlertas);
  const std::string xml = r.AsXMLString();
  // Lines end as the field writer ends them, CR LF.
  std::string esperado = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n") + GetParam().corpo + "</config>\n";
  // Resuming at p + 2 steps over the inserted CR and the LF it pushed along; p + 1 would find the
  // same LF forever. For "a\nb\n", the first LF is at 1, the search resumes at 3 and finds the
  // next at 4.
  for (auto p = esperado.find('\n'); p != std::string::npos; p = esperado.find('\n', p + 2)) esperado.insert(p, "\r");
  EXPECT_EQ(xml, esperado);
  std::string erro;
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  EXPECT_TRUE(ssl.Validar(xml, std::string(QV_CFE_SCHEMAS) + "/config.xsd", erro)) << erro;

  // What was written reads back as it was; what was left out is empty.
  TRede lida;
  lida.SetXMLString(xml);
  EXPECT_EQ(lida.AsXMLString(), xml);
  EXPECT_EQ(lida.tipoInter, r.tipoInter);
  EXPECT_EQ(lida.tipoLan, r.tipoLan);
  EXPECT_EQ(lida.proxy, r.proxy);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RedeEscrita,
    testing::Values(
        Caso{"CaboDhcpSemProxy",
             [](TRede& r) {
               r.tipoInter = infETHE;
               r.tipoLan = lanDHCP;
               r.proxy = 0;
             },
             "   <tipoInter>ETHE</tipoInter>\n   <tipoLan>DHCP</tipoLan>\n   <proxy>0</proxy>\n"},
        Caso{"SemFioWpaPessoal",
             [](TRede& r) {
               r.tipoInter = infWIFI;
               r.seg = segWPA_PERSONAL;
             },
             "   <tipoInter>WIFI</tipoInter>\n   <SSID>Loja</SSID>\n   <seg>WPAPERSONAL</seg>\n"
             "   <codigo>frase secreta</codigo>\n   <tipoLan>DHCP</tipoLan>\n   <proxy>0</proxy>\n"},
        Caso{"SemFioAberta",
             [](TRede& r) {
               r.tipoInter = infWIFI;
               r.seg = segNONE;
               // With no security and an empty code, the expected body has neither seg nor codigo,
               // though SSID stays.
               r.codigo.clear();
             },
             "   <tipoInter>WIFI</tipoInter>\n   <SSID>Loja</SSID>\n   <tipoLan>DHCP</tipoLan>\n   <proxy>0</proxy>\n"},
        Caso{"PPPoESoUsuarioESenha",
             [](TRede& r) { r.tipoLan = lanPPPoE; },
             "   <tipoInter>ETHE</tipoInter>\n   <tipoLan>PPPoE</tipoLan>\n   <usuario>loja</usuario>\n"
             "   <senha>s3nha</senha>\n   <proxy>0</proxy>\n"},
        Caso{"IpFixoSoOsCincoEnderecos",
             [](TRede& r) { r.tipoLan = lanIPFIX; },
             "   <tipoInter>ETHE</tipoInter>\n   <tipoLan>IPFIX</tipoLan>\n   <lanIP>192.168.0.10</lanIP>\n"
             "   <lanMask>255.255.255.0</lanMask>\n   <lanGW>192.168.0.1</lanGW>\n   <lanDNS1>8.8.8.8</lanDNS1>\n"
             "   <lanDNS2>8.8.4.4</lanDNS2>\n   <proxy>0</proxy>\n"},
        Caso{"ProxyComConfiguracao",
             [](TRede& r) { r.proxy = 1; },
             "   <tipoInter>ETHE</tipoInter>\n   <tipoLan>DHCP</tipoLan>\n   <proxy>1</proxy>\n"
             "   <proxy_ip>10.0.0.1</proxy_ip>\n   <proxy_porta>3128</proxy_porta>\n   <proxy_user>px</proxy_user>\n"
             "   <proxy_senha>pxs</proxy_senha>\n"}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(RedeR, LeTudoQualquerQueSejaOTipo) {
  TRede r;
  r.SetXMLString(
      "<config><tipoInter>ethe</tipoInter><SSID>Outra</SSID><seg>wpa2</seg><tipoLan>ipfix</tipoLan>"
      "<usuario>u</usuario><proxy>2</proxy><proxy_porta>8080</proxy_porta></config>");
  // The reader accepts lower-case forms and, unlike the writer, keeps SSID on a cabled interface
  // and usuario on a fixed address.
  EXPECT_EQ(r.tipoInter, infETHE);
  EXPECT_EQ(r.SSID, "Outra");
  EXPECT_EQ(r.seg, segWPA2);
  EXPECT_EQ(r.tipoLan, lanIPFIX);
  EXPECT_EQ(r.usuario, "u");
  EXPECT_EQ(r.proxy, 2);
  EXPECT_EQ(r.proxy_porta, 8080);

  // An unknown form gives the first value; no config leaves everything cleared.
  r.SetXMLString("<config><tipoInter>RADIO</tipoInter><seg>X</seg><tipoLan>?</tipoLan></config>");
  EXPECT_EQ(r.tipoInter, infETHE);
  EXPECT_EQ(r.seg, segNONE);
  EXPECT_EQ(r.tipoLan, lanDHCP);
  EXPECT_TRUE(r.SSID.empty());
  // SSID is already empty here, so it is set again to make the next check prove that the read
  // cleared it.
  r.SSID = "x";
  r.SetXMLString("<outra/>");
  EXPECT_TRUE(r.SSID.empty());

  EXPECT_THROW(r.SetXMLString("<config><proxy>sim</proxy></config>"), std::exception);
}

TEST(Rede, ArquivoGravadoELido) {
  const std::string arq = ssltest::PastaTemp() + "/rede.xml";
  TRede r;
  r.tipoInter = infWIFI;
  r.SSID = "Loja";
  r.seg = segWPA_ENTERPRISE;
  // ASSERT stops the test here, since the load below needs the file.
  ASSERT_TRUE(r.SaveToFile(arq));
  TRede lida;
  lida.LoadFromFile(arq);
  EXPECT_EQ(lida.tipoInter, infWIFI);
  EXPECT_EQ(lida.seg, segWPA_ENTERPRISE);
  EXPECT_EQ(lida.SSID, "Loja");
  EXPECT_THROW(lida.LoadFromFile(arq + ".nada"), std::exception);
}

}  // namespace rede_teste
