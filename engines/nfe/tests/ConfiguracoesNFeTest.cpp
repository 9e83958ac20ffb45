/*
 * Checks the NF-e configuration: its defaults, what the setters do to their input, the round trip
 * through an INI file and the copy made by Assign. IniMemoria keeps the INI entries in a map and
 * ProtecaoTeste provides a reversible protection, so the tests need neither a disk nor a platform
 * service. The thread running through them is that the CSC must not reach the INI in clear text.
 */
#include "engines/nfe/ConfiguracoesNFe.h"

#include <gtest/gtest.h>

#include <map>

namespace nfe::testes_configuracao {

// An INI file kept in memory, as text, the way a file would hold it.
class IniMemoria : public IIniConfiguracao {
 public:
  // Keyed by "section/key", such as "NFe/CSC", which lets the tests look up or plant an entry
  // directly.
  std::map<std::string, std::string> valores;

  std::string ReadString(const std::string& s, const std::string& k, const std::string& padrao) override {
    auto it = valores.find(s + "/" + k);
    return it == valores.end() ? padrao : it->second;
  }
  void WriteString(const std::string& s, const std::string& k, const std::string& v) override { valores[s + "/" + k] = v; }
  int ReadInteger(const std::string& s, const std::string& k, int padrao) override {
    auto it = valores.find(s + "/" + k);
    // A stored value that is not a number makes std::stoi throw; the default covers just a missing
    // key.
    return it == valores.end() ? padrao : std::stoi(it->second);
  }
  void WriteInteger(const std::string& s, const std::string& k, int v) override { valores[s + "/" + k] = std::to_string(v); }
  bool ReadBool(const std::string& s, const std::string& k, bool padrao) override {
    auto it = valores.find(s + "/" + k);
    // Any stored text other than "1" reads as false, matching what WriteBool stores.
    return it == valores.end() ? padrao : it->second == "1";
  }
  void WriteBool(const std::string& s, const std::string& k, bool v) override { valores[s + "/" + k] = v ? "1" : "0"; }
};

// Stands for the platform's protection: reversible, and never the clear text.
class ProtecaoTeste : public IProtecaoSegredo {
 public:
  // Each character is changed by XOR and followed by a dot, so a clear piece of several letters
  // cannot show up in the result. "AB" becomes four characters.
  std::string Proteger(const std::string& t) override {
    std::string r;
    for (char c : t) r += static_cast<char>(c ^ 0x5A), r += '.';
    return r;
  }
  std::string Desproteger(const std::string& p) override {
    std::string r;
    // Steps by two to skip the dots; applying the same XOR again gives the character back.
    for (std::size_t i = 0; i < p.size(); i += 2) r += static_cast<char>(p[i] ^ 0x5A);
    return r;
  }
};

TEST(ConfiguracoesNFe, PadroesESetters) {
  TConfiguracoesNFe c;
  EXPECT_EQ(c.SessaoIni, "NFe");
  EXPECT_EQ(c.Geral().ModeloDF(), TpcnModeloDF::moNFe);
  EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
  EXPECT_EQ(c.Geral().VersaoDF(), TpcnVersaoDF::ve400);
  EXPECT_EQ(c.Geral().VersaoQrCode, TpcnVersaoQrCode::veqr200);
  EXPECT_TRUE(c.Geral().CamposFatObrigatorios);
  EXPECT_FALSE(c.Arquivos().NormatizarMunicipios);
  c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
  EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
  // The number is padded to six digits, and text that is not a number becomes "000000" rather than
  // an error.
  c.Geral().SetIdCSC("1");
  EXPECT_EQ(c.Geral().IdCSC(), "000001");
  c.Geral().SetIdCSC("abc");
  EXPECT_EQ(c.Geral().IdCSC(), "000000");
  // Surrounding blanks are cut, as they would otherwise change the QR code hash.
  c.Geral().SetCSC("  SEGREDO-CSC  ");
  EXPECT_EQ(c.Geral().CSC(), "SEGREDO-CSC");
}

TEST(ConfiguracoesNFe, IniGuardaERestauraTudoSemCSCEmClaro) {
  TConfiguracoesNFe a;
  a.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
  // Several values are chosen to differ from the defaults checked in the test above (model,
  // version, QR code version, CamposFatObrigatorios, NormatizarMunicipios). A setting lost on the
  // way would come back as its default and fail.
  a.Geral().SetVersaoDF(TpcnVersaoDF::ve310);
  a.Geral().SetIdCSC("2");
  a.Geral().SetCSC("CSC-SECRETO-123");
  a.Geral().AtualizarXMLCancelado = true;
  a.Geral().VersaoQrCode = TpcnVersaoQrCode::veqr100;
  a.Geral().CamposFatObrigatorios = false;
  a.Geral().ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
  a.Geral().ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSomenteHomologacao;
  a.Arquivos().SalvarEvento = true;
  a.Arquivos().NormatizarMunicipios = true;
  a.Arquivos().PathNFe = "/dados/nfe";
  a.Arquivos().PathArquivoMunicipios = "/dados/mun";

  IniMemoria ini;
  ProtecaoTeste protecao;
  a.GravarIni(ini, &protecao);
  // Looks through every stored value rather than one key, so the secret is found wherever it might
  // be written; the key is shown on failure.
  for (const auto& [chave, valor] : ini.valores) EXPECT_EQ(valor.find("CSC-SECRETO"), std::string::npos) << chave;
  EXPECT_EQ(ini.valores.count("NFe/TagNT2018005"), 1u);

  TConfiguracoesNFe b;
  // Read into a fresh object with the same protection, so what is compared can come from the INI
  // alone.
  b.LerIni(ini, &protecao);
  EXPECT_EQ(b.Geral().ModeloDFCodigo(), 65);
  EXPECT_EQ(b.Geral().VersaoDF(), TpcnVersaoDF::ve310);
  EXPECT_EQ(b.Geral().IdCSC(), "000002");
  EXPECT_EQ(b.Geral().CSC(), "CSC-SECRETO-123");
  EXPECT_TRUE(b.Geral().AtualizarXMLCancelado);
  EXPECT_EQ(b.Geral().VersaoQrCode, TpcnVersaoQrCode::veqr100);
  EXPECT_FALSE(b.Geral().CamposFatObrigatorios);
  EXPECT_EQ(b.Geral().ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
  EXPECT_EQ(b.Geral().ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSomenteHomologacao);
  EXPECT_TRUE(b.Arquivos().SalvarEvento);
  EXPECT_TRUE(b.Arquivos().NormatizarMunicipios);
  EXPECT_EQ(b.Arquivos().PathNFe, "/dados/nfe");
  EXPECT_EQ(b.Arquivos().PathArquivoMunicipios, "/dados/mun");
}

TEST(ConfiguracoesNFe, SemProtecaoOCSCNaoVaiParaOArquivoEOAntigoEmClaroEAceito) {
  TConfiguracoesNFe a;
  a.Geral().SetCSC("CSC-SECRETO");
  IniMemoria ini;
  // Without a protection the key is left out altogether, instead of being written in clear text.
  a.GravarIni(ini, nullptr);
  EXPECT_EQ(ini.valores.count("NFe/CSC"), 0u);

  // A clear CSC that is already in the file is still read when there is no protection.
  ini.valores["NFe/CSC"] = "CSC-ANTIGO";
  TConfiguracoesNFe b;
  b.LerIni(ini, nullptr);
  EXPECT_EQ(b.Geral().CSC(), "CSC-ANTIGO");
}

TEST(ConfiguracoesNFe, AssignCopiaAsSecoes) {
  TConfiguracoesNFe a;
  a.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
  a.Geral().SetCSC("X");
  a.Arquivos().PathEvento = "/ev";
  TConfiguracoesNFe b;
  // One value from the document settings, the CSC and one path show that both sections are copied.
  b.Assign(a);
  EXPECT_EQ(b.Geral().ModeloDFCodigo(), 65);
  EXPECT_EQ(b.Geral().CSC(), "X");
  EXPECT_EQ(b.Arquivos().PathEvento, "/ev");
}

}  // namespace nfe::testes_configuracao
