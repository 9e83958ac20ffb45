/*
 * Checks how a TConfiguracoes object guards, stores and copies its settings. Writers are called
 * first and then read back, since a writer may round, complete or refuse a value and may change a
 * neighbouring setting. One test goes through TMotorDFe to see the same values arrive in its SSL
 * object. The round trip passes through INI text and needs the same ChaveCryptINI on both sides,
 * because the passwords are scrambled with it. The remaining tests cover Assign, the folders
 * GetPath builds, StrCrypt and the error for a missing file.
 */
#include "engines/core/comp/Configuracoes.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Configuracoes, DefaultsAndWritersThatAdjustOrRefuse) {
  TConfiguracoes c(nullptr, "NFe");
  auto& ws = c.WebServices();
  EXPECT_EQ(ws.UF(), "SP");
  EXPECT_EQ(ws.UFCodigo(), 35);
  EXPECT_EQ(ws.AmbienteCodigo(), 2);
  ws.SetUF("RS");
  EXPECT_EQ(ws.UFCodigo(), 43);
  // An unknown state is refused instead of silently keeping another one.
  EXPECT_THROW(ws.SetUF("XX"), EDFeException);
  // State codes are case-sensitive: "rs" is refused even though "RS" is the state already held. A
  // refused call leaves the old value in place, which the next line checks.
  EXPECT_THROW(ws.SetUF("rs"), EDFeException);
  EXPECT_EQ(ws.UF(), "RS");
  // Zero attempts is not stored; it reads back as 5. In the same way an interval of 500 is raised
  // to 1000.
  ws.SetTentativas(0);
  EXPECT_EQ(ws.Tentativas(), 5);
  ws.SetIntervaloTentativas(500);
  EXPECT_EQ(ws.IntervaloTentativas(), 1000u);

  auto& arq = c.Arquivos();
  // Day folders sit inside month folders, so the two flags move together: turning days on turns
  // months on, and turning months off turns days off.
  arq.SetSepararPorDia(true);
  EXPECT_TRUE(arq.SepararPorMes());
  arq.SetSepararPorMes(false);
  EXPECT_FALSE(arq.SepararPorDia());

  auto& g = c.Geral();
  // One choice of SSLLib sets the three separate libraries for crypt, HTTP and XML signing.
  g.SetSSLLib(TSSLLib::libWinCrypt);
  EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
  EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
  // SSLLib follows its parts as well. One part that leaves the preset makes it read libCustom, and
  // putting that part back makes it read libWinCrypt again.
  g.SetSSLHttpLib(TSSLHttpLib::httpWinINet);
  EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
  g.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  EXPECT_EQ(g.SSLLib(), TSSLLib::libWinCrypt);
  // A format without any %marker% is replaced by the long built-in pattern, while "%MSG%" alone is
  // enough to be kept.
  g.SetFormatoAlerta("sem marcadores");
  EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  g.SetFormatoAlerta("%MSG%");
  EXPECT_EQ(g.FormatoAlerta(), "%MSG%");
}

// The settings belong to a component here, so each writer must also pass its value on to
// comp.SSL(). Otherwise a connection would use values that differ from the configured ones.
TEST(Configuracoes, WritersKeepTheFacadeInStep) {
  TMotorDFe comp;
  auto& cfg = comp.Configuracoes();
  cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
  cfg.WebServices().SetTimeOut(1234);
  cfg.WebServices().SetProxyHost("proxy.local");
  // Serial numbers lose their spaces and turn to upper case, " 1a 2b " becoming "1A2B", and both
  // copies must hold that same form.
  cfg.Certificados().SetNumeroSerie(" 1a 2b ");
  cfg.Certificados().SetSenha("segredo");
  EXPECT_EQ(comp.SSL().SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(comp.SSL().SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(comp.SSL().TimeOut(), 1234);
  EXPECT_EQ(comp.SSL().ProxyHost(), "proxy.local");
  EXPECT_EQ(cfg.Certificados().NumeroSerie(), "1A2B");
  EXPECT_EQ(comp.SSL().NumeroSerie(), "1A2B");
  EXPECT_EQ(comp.SSL().Senha(), "segredo");
  EXPECT_EQ(cfg.Certificados().Senha(), "segredo");
}

TEST(Configuracoes, IniRoundTripWithScrambledPasswords) {
  TConfiguracoes origem(nullptr, "NFe");
  origem.ChaveCryptINI = "chave-ini";
  origem.Geral().SetSSLLib(TSSLLib::libWinCrypt);
  origem.Geral().FormaEmissao = dfeConversao::teSVCAN;
  origem.Geral().Salvar = false;
  origem.Geral().IdentarXML = true;
  auto& ws = origem.WebServices();
  ws.SetUF("MG");
  ws.Ambiente = dfeConversao::taProducao;
  ws.SetProxyHost("proxy");
  ws.SetProxyPass("senha-proxy");
  ws.SetTimeOut(9000);
  ws.SetSSLType(TSSLType::LT_TLSv1_3);
  ws.QuebradeLinha = ";";
  ws.TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzManual);
  ws.TimeZoneConf.SetTimeZoneStr("-04:00");
  origem.Certificados().SetSenha("senha-cert");
  // The length of 4 is needed: built from the bare literal, the string would end at the zero byte
  // after two bytes. The binary content has to survive being written as INI text.
  origem.Certificados().SetDadosPFX(std::string("\x30\x82\x00\x01", 4));
  origem.Certificados().VerificarValidade = false;
  origem.Arquivos().SetPathSalvar("/tmp/docs");
  origem.Arquivos().SepararPorAno = true;
  origem.Arquivos().SetSepararPorDia(true);
  origem.Arquivos().DownloadDFe.PathDownload = "/tmp/down";
  origem.RespTec().IdCSRT = 7;
  origem.RespTec().CSRT = "CODIGO-SECRETO";

  TMemIniFile ini;
  origem.GravarIni(ini);
  const std::string texto = ini.GetText();
  // Secrets never reach the file as they are.
  EXPECT_EQ(texto.find("senha-proxy"), std::string::npos);
  EXPECT_EQ(texto.find("senha-cert"), std::string::npos);
  EXPECT_EQ(texto.find("CODIGO-SECRETO"), std::string::npos);

  // The second INI object is filled from the text alone, so a value can reach destino only if it
  // was really written out.
  TMemIniFile relida;
  relida.SetText(texto);
  TConfiguracoes destino(nullptr, "NFe");
  destino.ChaveCryptINI = "chave-ini";
  destino.LerIni(relida);
  EXPECT_EQ(destino.Geral().SSLLib(), TSSLLib::libWinCrypt);
  EXPECT_EQ(destino.Geral().FormaEmissao, dfeConversao::teSVCAN);
  EXPECT_FALSE(destino.Geral().Salvar);
  EXPECT_TRUE(destino.Geral().IdentarXML);
  EXPECT_EQ(destino.WebServices().UF(), "MG");
  EXPECT_EQ(destino.WebServices().UFCodigo(), 31);
  EXPECT_EQ(destino.WebServices().Ambiente, dfeConversao::taProducao);
  EXPECT_EQ(destino.WebServices().ProxyPass(), "senha-proxy");
  EXPECT_EQ(destino.WebServices().TimeOut(), 9000);
  EXPECT_EQ(destino.WebServices().SSLType(), TSSLType::LT_TLSv1_3);
  EXPECT_EQ(destino.WebServices().QuebradeLinha, ";");
  EXPECT_EQ(destino.WebServices().TimeZoneConf.ModoDeteccao(), dfeAuxiliar::tzManual);
  EXPECT_EQ(destino.WebServices().TimeZoneConf.TimeZoneStr(), "-04:00");
  EXPECT_EQ(destino.Certificados().Senha(), "senha-cert");
  EXPECT_EQ(destino.Certificados().DadosPFX(), std::string("\x30\x82\x00\x01", 4));
  EXPECT_FALSE(destino.Certificados().VerificarValidade);
  // SetPathSalvar ends the path with a slash, so "/tmp/docs" comes back as "/tmp/docs/".
  // PathDownload is a plain field and comes back as it was set.
  EXPECT_EQ(destino.Arquivos().PathSalvar(), "/tmp/docs/");
  EXPECT_TRUE(destino.Arquivos().SepararPorAno);
  EXPECT_TRUE(destino.Arquivos().SepararPorDia());
  EXPECT_EQ(destino.Arquivos().DownloadDFe.PathDownload, "/tmp/down");
  EXPECT_EQ(destino.RespTec().IdCSRT, 7);
  // IdCSRT makes the trip but CSRT does not: it is absent from the text above and stays empty
  // after reading.
  EXPECT_EQ(destino.RespTec().CSRT, "");

  // Without a key the passwords are written empty.
  TConfiguracoes semChave(nullptr, "");
  semChave.WebServices().SetProxyPass("x");
  semChave.Certificados().SetSenha("y");
  TMemIniFile ini2;
  semChave.GravarIni(ini2);
  // The "?" fallback tells a missing key from an empty one: the key must be there, with nothing in
  // it.
  EXPECT_EQ(ini2.ReadString("Proxy", "Senha", "?"), "");
  EXPECT_EQ(ini2.ReadString("DFe", "Senha", "?"), "");
  // An empty section name keeps the per-kind keys out.
  for (const auto& s : ini2.ReadSections()) EXPECT_TRUE(s == "DFe" || s == "Proxy") << s;
}

// The state and the password are copied, while IdentarXML, VerificarValidade and SepararPorAno
// keep the target's values. Each of those three is set in the source to the opposite of what the
// target holds, so a copy would show.
TEST(Configuracoes, AssignLeavesTheListedSettingsAlone) {
  TConfiguracoes a(nullptr, "NFe"), b(nullptr, "NFe");
  a.Geral().IdentarXML = true;
  a.Certificados().VerificarValidade = false;
  a.Arquivos().SepararPorAno = true;
  a.WebServices().SetUF("BA");
  a.Certificados().SetSenha("abc");
  b.Assign(a);
  EXPECT_FALSE(b.Geral().IdentarXML);
  EXPECT_TRUE(b.Certificados().VerificarValidade);
  EXPECT_FALSE(b.Arquivos().SepararPorAno);
  EXPECT_EQ(b.WebServices().UF(), "BA");
  EXPECT_EQ(b.Certificados().Senha(), "abc");
}

TEST(Configuracoes, GetPathBuildsTheLevels) {
  const std::string base = ssltest::PastaTemp() + "/getpath";
  const dfe::TDateTime data = dfe::EncodeDate(2024, 3, 15);
  struct Caso {
    bool ano, mes, dia;
    std::string esperado;
  } casos[] = {{false, true, false, "/202403"}, {true, true, false, "/2024/03"}, {true, true, true, "/2024/03/15"}};
  // Month alone gives one joined level, 202403; with the year on it splits into 2024/03, and the
  // day adds a third level. GetPath also creates the folder, hence the is_directory check.
  for (const auto& c : casos) {
    TConfiguracoes cfg(nullptr, "NFe");
    auto& a = cfg.Arquivos();
    a.SepararPorAno = c.ano;
    a.SetSepararPorMes(c.mes);
    a.SetSepararPorDia(c.dia);
    EXPECT_EQ(a.GetPath(base, "", "", "", data), base + c.esperado);
    EXPECT_TRUE(fs::is_directory(base + c.esperado));
  }
  TConfiguracoes cfg(nullptr, "NFe");
  auto& a = cfg.Arquivos();
  a.SepararPorCNPJ = true;
  a.AdicionarLiteral = true;
  // With no CNPJ given, SepararPorCNPJ adds no level, even though it is on.
  EXPECT_EQ(a.GetPath(base, "Evento", "", ""), base + "/Evento");
  // The literal is added unless the path already ends with it. Here the CNPJ level, reduced to its
  // digits, comes after "Evento", so the literal is added again; without a CNPJ, as in the next
  // call, it is not doubled.
  EXPECT_EQ(a.GetPath(base + "/Evento", "Evento", "11.222.333/0001-81", ""), base + "/Evento/11222333000181/Evento");
  EXPECT_EQ(a.GetPath(base + "/Evento", "Evento"), base + "/Evento");
}

TEST(Configuracoes, StrCryptIsItsOwnInverse) {
  const std::string chave = "123456789";
  const std::string texto = "senha com 1 byte igual";
  EXPECT_EQ(StrCrypt(StrCrypt(texto, chave), chave), texto);
  EXPECT_EQ(StrCrypt(texto, ""), texto);
  // Equal bytes in text and key leave the byte as it is, where a plain XOR would give a zero byte.
  // An empty key leaves the whole text unchanged.
  EXPECT_EQ(StrCrypt("1", "1"), "1");
}

TEST(Configuracoes, LerParamsOfAMissingFileFails) {
  TConfiguracoes c;
  try {
    c.LerParams("/nao/existe.ini");
    // Without this line a call that did not throw would let the test pass.
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo de Parâmetro não encontrado: /nao/existe.ini");
  }
}
