/*
 * Checks how a municipality code leads to a provider, a version and service addresses, and how the
 * component's settings are stored, read back and copied. Setting the code consults the registry,
 * either the embedded one or a file given through SetIniServicos; LerDoRegistro then fills the
 * general settings and addresses from the same source. The order of calls matters in these tests:
 * registry file and LayoutNFSe are set before the code, because the code triggers the lookup.
 * Files go to a temporary folder that each test removes, except the key file, which is looked for
 * in the installation's configuration folder.
 */
#include "nfse/provider/core/ConfiguracoesNFSe.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/os/InstallRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace nfsex_configuracoes_test {

using namespace nfse::provider;
namespace fs = std::filesystem;

// A temporary folder that lives as long as the object: the destructor deletes it with all it
// holds, so it must be declared before whatever uses its files.
class Pasta {
 public:
  Pasta() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer and not a literal.
    // The path is kept only when the folder was created.
    std::string modelo = (fs::temp_directory_path() / "nfsex-conf.XXXXXX").string();
    if (mkdtemp(modelo.data())) caminho = modelo;
  }
  ~Pasta() {
    // The error_code form reports a failure without throwing, which would end the program if it
    // happened in a destructor.
    std::error_code ec;
    fs::remove_all(caminho, ec);
  }
  std::string Gravar(const std::string& nome, const std::string& texto) const {
    const std::string arq = caminho + "/" + nome;
    // Binary mode keeps the "\r\n" and the single-byte letters exactly as given. The unnamed
    // stream closes at the end of the statement, so the file is complete before its path is
    // returned.
    std::ofstream(arq, std::ios::binary) << texto;
    return arq;
  }
  std::string caminho;
};

// Gives the text of the error raised by setting the code, or an empty string when the code is
// accepted. Exceptions of other types pass through and fail the test.
std::string Mensagem(TMotorNFSeX& c, int codigo) {
  try {
    c.Configuracoes().Geral().SetCodigoMunicipio(codigo);
  } catch (const dfe::EDFeException& e) {
    return e.what();
  }
  return {};
}

TEST(ConfiguracoesNFSe, OsDoisMunicipiosAtendidosEscolhemSeuProvedorPeloRegistroEmbutido) {
  TMotorNFSeX c;
  auto& geral = c.Configuracoes().Geral();
  geral.SetCodigoMunicipio(3163201);
  EXPECT_EQ(geral.Provedor, proFuturize);
  EXPECT_EQ(geral.Versao, ve202);
  EXPECT_EQ(geral.xMunicipio(), "Sao Jose do Alegre");
  EXPECT_EQ(geral.xUF(), "MG");
  EXPECT_EQ(geral.xProvedor(), "Futurize");

  geral.SetCodigoMunicipio(3205002);
  EXPECT_EQ(geral.Provedor, proSmarAPD);
  EXPECT_EQ(geral.Versao, ve204);
  EXPECT_EQ(geral.xMunicipio(), "Serra");
  TConfigGeral cg;
  TConfigWebServices ws;
  // The provider and its name come from the lookup just made, so this reads the section of the
  // municipality that geral now holds.
  LerDoRegistro(geral.PIniParams(), "3205002", geral.xProvedor(), geral.Provedor, cg, ws);
  EXPECT_EQ(cg.Params().ValorParametro("SubVersao"), "1");
}

TEST(ConfiguracoesNFSe, ORegistroEmbutidoTemTodoMunicipioDoIBGESemEnderecos) {
  TMemIniFile ini;
  ini.SetText(RegistroEmbutido());
  // One section for each municipality: a generated registry that loses or repeats a section
  // changes this count.
  EXPECT_EQ(ini.ReadSections().size(), 5570u);
  EXPECT_EQ(ini.ReadString("3550308", "Nome"), "Sao Paulo");
  EXPECT_EQ(ini.ReadString("3550308", "UF"), "SP");
  // The key is there with an empty value. ReadString alone would give the same result for a
  // missing key, so ValueExists is checked first.
  EXPECT_TRUE(ini.ValueExists("3550308", "Provedor"));
  EXPECT_EQ(ini.ReadString("3550308", "Provedor"), "");
  EXPECT_EQ(ini.ReadString("3205002", "Params"), "SubVersao:1");
  EXPECT_EQ(ini.ReadString("3163201", "ProRecepcionar"), "");
}

TEST(ConfiguracoesNFSe, MunicipioSemProvedorOuCodigoDesconhecidoDizemOQueFalta) {
  TMotorNFSeX c;
  // The two failures have different texts: a known municipality without a provider is named with
  // its code, an unknown code is reported as not found.
  EXPECT_EQ(Mensagem(c, 3550308), "CodIBGE/Município: [3550308/Sao Paulo] não está associado a nenhum Provedor.");
  EXPECT_EQ(Mensagem(c, 1), "Código do Município [1] não Encontrado.");
  // Neither refused code may leave a provider behind.
  EXPECT_EQ(c.Configuracoes().Geral().Provedor, proNenhum);

  // The national standard needs no provider in the municipality's row.
  c.Configuracoes().Geral().LayoutNFSe = lnfsPadraoNacionalv1;
  // The same code that failed above is now accepted, because the layout was changed before it was
  // set again.
  EXPECT_EQ(Mensagem(c, 3550308), "");
  EXPECT_EQ(c.Configuracoes().Geral().Provedor, proPadraoNacional);
  EXPECT_EQ(c.Configuracoes().Geral().xProvedor(), "PadraoNacional");
}

// Zero is stored as the code but starts no lookup that would clear the provider, so code and
// provider can differ after this call.
TEST(ConfiguracoesNFSe, UmCodigoZeroNaoMudaOProvedor) {
  TMotorNFSeX c;
  c.Configuracoes().Geral().SetCodigoMunicipio(3163201);
  c.Configuracoes().Geral().SetCodigoMunicipio(0);
  EXPECT_EQ(c.Configuracoes().Geral().Provedor, proFuturize);
  EXPECT_EQ(c.Configuracoes().Geral().CodigoMunicipio(), 0);
}

// Each numbered section is one case: no version, a malformed version, addresses of its own,
// addresses taken from the provider, an unknown provider, and a name in a single-byte encoding.
// The two named sections hold the addresses shared through a provider. The escape \xE3 ends at the
// "o", which is not a hexadecimal digit; a letter from a to f there would be read as part of it.
const char* kRegistro =
    "; registro de teste\r\n"
    "[9000001]\r\nNome=Sem Versao\r\nUF=MG\r\nProvedor=futurize\r\n"
    "[9000002]\r\nNome=Versao Curta\r\nUF=MG\r\nProvedor=Futurize\r\nVersao=2.1\r\n"
    "[9000003]\r\nNome=Nacional\r\nUF=SP\r\nProvedor=Futurize\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://municipio/prod\r\nHomRecepcionar=https://municipio/homo\r\n"
    "ProLinkURL=https://municipio/link\r\n"
    "[9000004]\r\nNome=Sem Enderecos\r\nUF=SP\r\nProvedor=Betha\r\n"
    "[9000005]\r\nNome=Nome Desconhecido\r\nUF=SP\r\nProvedor=NaoExiste\r\n"
    "[9000006]\r\nNome=S\xE3o Jo\xE3o\r\nUF=SP\r\nProvedor=Futurize\r\n"
    "[PadraoNacional]\r\nProRecepcionar=https://nacional/prod\r\nHomRecepcionar=https://nacional/homo\r\n"
    "ProConsultarNFSe=https://nacional/consulta\r\nProLinkURL=https://nacional/link\r\n"
    "[Betha]\r\nProRecepcionar=https://betha/prod\r\nProCancelarNFSe=https://betha/cancelar\r\n"
    "ProNameSpace=http://betha/ns\r\nParams=Aliquota2Casas:|Assinar:AssRps,AssLoteRps\r\n";

TEST(ConfiguracoesNFSe, UmArquivoDeRegistroDaInstalacaoValeNoLugarDoEmbutido) {
  Pasta pasta;
  TMotorNFSeX c;
  // The file has to be set before the first code, since the lookup takes place inside
  // SetCodigoMunicipio.
  c.Configuracoes().Arquivos().SetIniServicos(pasta.Gravar("servicos.ini", kRegistro));
  auto& geral = c.Configuracoes().Geral();

  geral.SetCodigoMunicipio(9000001);  // no Versao, provider name in lower case
  EXPECT_EQ(geral.Provedor, proFuturize);
  // A row without a version falls back to ve100.
  EXPECT_EQ(geral.Versao, ve100);
  geral.SetCodigoMunicipio(9000002);  // "2.1" is no version text
  EXPECT_EQ(geral.Versao, ve100);
  // A provider name the program does not know gives the same message as a missing municipality,
  // although the section exists.
  EXPECT_EQ(Mensagem(c, 9000005), "Código do Município [9000005] não Encontrado.");
  geral.SetCodigoMunicipio(9000006);  // a file saved in Windows-1252
  EXPECT_EQ(geral.xMunicipio(), "São João");
  // The embedded registry has this municipality and the file does not: the file replaces the
  // embedded data and is not merged with it.
  EXPECT_EQ(Mensagem(c, 3163201), "Código do Município [3163201] não Encontrado.");
}

TEST(ConfiguracoesNFSe, OProvedorTomaOsEnderecosDoMunicipioOuDaSecaoDoProvedor) {
  Pasta pasta;
  TMotorNFSeX c;
  c.Configuracoes().Arquivos().SetIniServicos(pasta.Gravar("servicos.ini", kRegistro));
  auto& geral = c.Configuracoes().Geral();

  {  // One ProRecepcionar line serves every production service.
    geral.SetCodigoMunicipio(9000003);
    TConfigGeral cg;
    TConfigWebServices ws;
    LerDoRegistro(geral.PIniParams(), "9000003", geral.xProvedor(), geral.Provedor, cg, ws);
    const auto& p = ws.Producao();
    int servicos = 0;
// The list macro calls this once for each service name, so a service added to the list is checked
// without a new line here. The list must yield 22 names for the sum below to reach 23, so a change
// in its length has to be reflected there.
#define QV_CONTA(Nome)                                   \
  EXPECT_EQ(p.Nome(), "https://municipio/prod") << #Nome; \
  ++servicos;
    QV_NFSE_ENDERECOS_SERVICO(QV_CONTA)
#undef QV_CONTA
    EXPECT_EQ(servicos + 1, 23);
    // The test environment has its own fallback: this service takes HomRecepcionar, not the
    // production address.
    EXPECT_EQ(ws.Homologacao().ConsultarNFSe(), "https://municipio/homo");
    EXPECT_EQ(p.LinkURL(), "https://municipio/link");
  }
  {  // The national standard's section wins over the municipality's own addresses.
    geral.LayoutNFSe = lnfsPadraoNacionalv1;
    // The code is set again although it is the same, so that the lookup runs under the new layout.
    geral.SetCodigoMunicipio(9000003);
    TConfigGeral cg;
    TConfigWebServices ws;
    LerDoRegistro(geral.PIniParams(), "9000003", geral.xProvedor(), geral.Provedor, cg, ws);
    EXPECT_EQ(ws.Producao().Recepcionar(), "https://nacional/prod");
    EXPECT_EQ(ws.Producao().ConsultarNFSe(), "https://nacional/consulta");
    // The national section has no cancel address, so the service takes that section's own
    // ProRecepcionar and not the municipality's.
    EXPECT_EQ(ws.Producao().CancelarNFSe(), "https://nacional/prod");
    EXPECT_EQ(ws.Homologacao().Recepcionar(), "https://nacional/homo");
    EXPECT_EQ(ws.Producao().LinkURL(), "https://nacional/link");
    // Back to the provider layout, otherwise the next block would get the national provider
    // instead of Betha.
    geral.LayoutNFSe = lnfsProvedor;
  }
  {  // No ProRecepcionar of its own: the whole set, namespace and Params come from the provider's section.
    geral.SetCodigoMunicipio(9000004);
    EXPECT_EQ(geral.Provedor, proBetha);
    TConfigGeral cg;
    TConfigWebServices ws;
    LerDoRegistro(geral.PIniParams(), "9000004", geral.xProvedor(), geral.Provedor, cg, ws);
    EXPECT_EQ(ws.Producao().GerarNFSe(), "https://betha/prod");
    EXPECT_EQ(ws.Producao().CancelarNFSe(), "https://betha/cancelar");
    EXPECT_EQ(ws.Producao().NameSpace(), "http://betha/ns");
    // The Betha section has no HomRecepcionar, so the address stays empty; the production one is
    // not used in its place.
    EXPECT_EQ(ws.Homologacao().Recepcionar(), "");
    EXPECT_TRUE(cg.Params().TemParametro("aliquota2casas"));
    EXPECT_EQ(cg.Params().ValorParametro("Aliquota2Casas"), "");
    EXPECT_EQ(cg.Params().ValorParametro("assinar"), "AssRps,AssLoteRps");
  }
}

// With PathGer alone, each kind of document gets a folder below it. Once PathNFSe is set, notes
// and events both go to that folder, with no subfolder added.
TEST(ConfiguracoesNFSe, AsPastasCaemNaGeralComOLiteralECriamSe) {
  Pasta pasta;
  TMotorNFSeX c;
  auto& arq = c.Configuracoes().Arquivos();
  arq.PathGer = pasta.caminho + "/ger";
  const std::string rps = arq.GetPathRPS();
  EXPECT_EQ(rps, pasta.caminho + "/ger/Recibos");
  // Asking for the path is enough to create the folder, its missing parent "ger" included.
  EXPECT_TRUE(fs::is_directory(rps));
  EXPECT_EQ(arq.GetPathCan(), pasta.caminho + "/ger/Can");
  arq.PathNFSe = pasta.caminho + "/notas";
  EXPECT_EQ(arq.GetPathNFSe(), pasta.caminho + "/notas");
  EXPECT_EQ(arq.GetPathEvento(), pasta.caminho + "/notas");
}

TEST(ConfiguracoesNFSe, OIniGuardaAsCredenciaisProtegidasELeTambemAsClaras) {
  TMotorNFSeX a;
  auto& ga = a.Configuracoes().Geral();
  ga.SetCodigoMunicipio(3205002);
  ga.CNPJPrefeitura = "27174093000127";
  ga.ConsultaAposCancelar = false;
  ga.Emitente.WSUser = "usuario";
  // Quotes, "<" and "&" are there to show that the value survives storing and reading without
  // being cut or escaped.
  ga.Emitente.WSSenha = "s3nh@\"<&";
  ga.Emitente.WSChaveAcesso = "chave-de-acesso";
  ga.Emitente.DadosEmitente.Telefone = "2733334444";
  a.Configuracoes().Arquivos().NomeLongoNFSe = true;
  TMemIniFile ini;
  a.Configuracoes().GravarIni(ini);
  const std::string texto = ini.GetText();
  // Password and access key must not appear readable in the saved text, while the user name is
  // stored as it is.
  EXPECT_EQ(texto.find("s3nh@"), std::string::npos);
  EXPECT_EQ(texto.find("chave-de-acesso"), std::string::npos);
  EXPECT_NE(texto.find("usuario"), std::string::npos);
  const auto chave = qv::os::InstallRoot::Conf() / "MotorNFSeX.chave";
  // ASSERT stops the test here, since the permissions of a missing file would say nothing.
  ASSERT_TRUE(fs::exists(chave));
  // The mask keeps the group and other bits; a mode of 600 gives none, while 640 would fail
  // because of the group's read bit.
  EXPECT_EQ(fs::status(chave).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  // A second component reads the text, so the values must come from the ini and not from the
  // memory of the first. It also has its provider again without a call to SetCodigoMunicipio in
  // the test.
  TMotorNFSeX b;
  b.Configuracoes().LerIni(ini);
  auto& gb = b.Configuracoes().Geral();
  EXPECT_EQ(gb.Provedor, proSmarAPD);
  EXPECT_EQ(gb.CNPJPrefeitura, "27174093000127");
  EXPECT_FALSE(gb.ConsultaAposCancelar);
  EXPECT_EQ(gb.Emitente.WSSenha, "s3nh@\"<&");
  EXPECT_EQ(gb.Emitente.WSChaveAcesso, "chave-de-acesso");
  EXPECT_EQ(gb.Emitente.DadosEmitente.Telefone, "2733334444");
  EXPECT_TRUE(b.Configuracoes().Arquivos().NomeLongoNFSe);

  // A value written without protection is taken as it stands, so an ini filled in by hand or saved
  // in clear text can still be read.
  TMemIniFile claro;
  claro.WriteString("NFSe", "Emitente.WSSenha", "antiga");
  TMotorNFSeX d;
  d.Configuracoes().LerIni(claro);
  EXPECT_EQ(d.Configuracoes().Geral().Emitente.WSSenha, "antiga");
}

// The copy has to arrive with code, provider and issuer data together; b never sets a code itself,
// so its provider can come only from Assign.
TEST(ConfiguracoesNFSe, AssignCopiaEFazSuaPropriaConsulta) {
  TMotorNFSeX a, b;
  a.Configuracoes().Geral().SetCodigoMunicipio(3163201);
  a.Configuracoes().Geral().Emitente.CNPJ = "11222333000181";
  b.Configuracoes().Assign(a.Configuracoes());
  EXPECT_EQ(b.Configuracoes().Geral().Provedor, proFuturize);
  EXPECT_EQ(b.Configuracoes().Geral().CodigoMunicipio(), 3163201);
  EXPECT_EQ(b.Configuracoes().Geral().Emitente.CNPJ, "11222333000181");
}

}  // namespace nfsex_configuracoes_test
