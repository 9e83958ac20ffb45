// The version check: what gets installed, the beta flags, package versions, version files the maker
// did not sign (a package ever signed offered again under another number), and installers whose
// digest does not match the version file, that the maker did not sign, or whose name is a path.
#include "app/abertura/AtualizacaoVersao.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/net/Configuracao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"
#include "tests/support/AssinaturaDesenvolvimento.h"

#include <unistd.h>

using namespace qv::app;
namespace fs = std::filesystem;

namespace {

class AtualizacaoVersaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv_atualizacao_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Atualizacao");
    qv::os::InstallRoot::SetCaminho(root_);
    // The maker's key pair of the test, and another that is not the maker's.
    for (const char* k : {"fabricante", "outra"})
      ASSERT_EQ(std::system(("cd " + root_.string() + " && openssl genpkey -algorithm ed25519 -out " + k +
                             ".pem 2>/dev/null && openssl pkey -in " + k + ".pem -pubout -out " + k + ".pub 2>/dev/null")
                                .c_str()),
                0);
    chave_ = qv::text::LeArquivo(root_ / "fabricante.pub").value_or("");
  }

  // The detached signature of the bytes by a key of the test (as the maker's tooling writes it).
  std::string Assina(const std::string& dados, const char* chave = "fabricante") {
    const fs::path f = root_ / "assinar";
    qv::text::GravaInteiro(f, dados);
    EXPECT_EQ(std::system(("openssl pkeyutl -sign -rawin -inkey " + (root_ / chave).string() + ".pem -in " + f.string() +
                           " -out " + f.string() + ".sig 2>/dev/null")
                              .c_str()),
              0);
    return qv::text::LeArquivo(f.string() + ".sig").value_or("");
  }
  // A whole check that installs nothing and shows one error holding `trecho`.
  void VerificaRecusa(const char* trecho) {
    erros_.clear();
    abertos_.clear();
    auto v = Verificador();
    EXPECT_FALSE(v.Verifica_Versao_Disponivel("1.0.0.0"));
    EXPECT_TRUE(abertos_.empty());
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find(trecho), std::string::npos) << erros_[0];
  }
  // The installer and its signature as the bucket keeps them.
  void Publica(const std::string& objeto, const std::string& dados) {
    objetos_[objeto] = dados;
    objetos_[objeto + ".sig"] = Assina(dados);
  }
  void TearDown() override {
    qv::core::SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(root_);
  }

  // A check whose storage is the map and whose hand-over only records the file.
  TAtualizacaoVersao Verificador() {
    TAtualizacaoVersao::Ganchos g;
    g.baixa = [this](const std::string& chave) -> std::unique_ptr<std::string> {
      auto it = objetos_.find(chave);
      // The version file is published with the maker's signature, unless a test says otherwise.
      if (it == objetos_.end() && assinaControle_ && chave == std::string(TAtualizacaoVersao::kChaveControle) + ".sig" &&
          objetos_.count(TAtualizacaoVersao::kChaveControle))
        return std::make_unique<std::string>(Assina(objetos_[TAtualizacaoVersao::kChaveControle]));
      if (it == objetos_.end()) throw std::runtime_error("objeto não encontrado: " + chave);
      return std::make_unique<std::string>(it->second);
    };
    g.abre = [this](const fs::path& p) {
      abertos_.push_back(p.filename().string());
      return true;
    };
    g.erro = [this](const std::string& t) { erros_.push_back(t); };
    g.chaves = {chave_};
    return TAtualizacaoVersao(g);
  }

  static std::string Entrada(const std::string& versao, const std::string& instalador = {}) {
    std::string e = R"({"versao":")" + versao + "\"";
    if (!instalador.empty()) e += R"(,"sha256":")" + Sha256Hex(instalador) + "\"";
    return e + "}";
  }

  fs::path root_;
  std::string chave_;
  bool assinaControle_ = true;
  std::map<std::string, std::string> objetos_;
  std::vector<std::string> abertos_;
  std::vector<std::string> erros_;
};

TEST_F(AtualizacaoVersaoTest, OnlyANewerReleaseIsInstalledAndTheBetaFlagFollowsTheBeta) {
  struct Caso {
    const char* instalada;
    const char* release;
    const char* beta;
    bool instala;
    bool beta_disponivel;
    const char* versao_beta;
  } casos[] = {
      {"1.0.1.8", "1.0.1.8", "1.0.1.9", false, true, "1019"},
      {"1.0.1.8", "1.0.1.8", "1.0.1.8", false, false, "1018"},
      {"1.0.1.85", "1.0.1.80", "1.0.1.82", false, false, "1018"},  // never a downgrade
      {"1.0.2.1", "1.0.1.8", "1.0.1.8", false, false, "1018"},
      {"1.0.1.9", "1.0.1.10", "1.0.1.10", true, true, "1011"},       // 10 is newer than 9
      {"1.0.1.8", "1.0.2.0", "1.0.2.0", true, true, "1020"},
  };
  const std::string instalador = "#!/bin/sh\necho instalando\n";
  Publica("Quorvane/Release/Atualizacao_Quorvane.exe", instalador);
  for (const auto& c : casos) {
    objetos_[TAtualizacaoVersao::kChaveControle] = std::string(R"({"versao_release":)") +
                                                   Entrada(c.release, instalador) + R"(,"versao_beta_release":)" +
                                                   Entrada(c.beta) + "}";
    abertos_.clear();
    auto v = Verificador();
    EXPECT_EQ(v.Verifica_Versao_Disponivel(c.instalada), c.instala) << c.instalada << " vs " << c.release;
    EXPECT_EQ(abertos_.size(), c.instala ? 1u : 0u) << c.instalada;
    EXPECT_EQ(v.AtualizacaoBetaDisponivel(), c.beta_disponivel) << c.instalada << " beta " << c.beta;
    EXPECT_EQ(v.VersaoEXEDisponivel(), c.versao_beta);
  }
  EXPECT_TRUE(erros_.empty());
  EXPECT_TRUE(fs::exists(root_ / "Atualizacao" / "Controle_Versao.Json"));
}

TEST_F(AtualizacaoVersaoTest, MissingPackageFileCountsAsZeroAndInstalledPackagesAreLeftAlone) {
  const std::string nfe = "pacote nfe";
  Publica("Quorvane/NFe/Atualizacao_QuorvaneNFe.exe", nfe);
  objetos_[TAtualizacaoVersao::kChaveControle] =
      R"({"versao_release":{"versao":"1.0.0.0"},"versao_NFe":)" + Entrada("4.0.0.1", nfe) +
      R"(,"versao_CTe":{"versao":"3.0.0.0"}})";
  fs::create_directories(root_ / "DFe" / "CTe");
  std::ofstream(root_ / "DFe" / "CTe" / "VersaoCTe.Json") << "\xEF\xBB\xBF" << R"({"versao":"3.0.0.0"})";

  auto v = Verificador();
  EXPECT_TRUE(v.Verifica_Versao_Disponivel("1.0.0.0"));
  ASSERT_EQ(abertos_.size(), 1u) << "only the NF-e package is out of date";
  EXPECT_EQ(abertos_[0], "Atualizacao_QuorvaneNFe.exe.exe");
  EXPECT_TRUE(erros_.empty());
}

TEST_F(AtualizacaoVersaoTest, AVersionFileThatIsNotJsonIsShownAndTheOpeningGoesOn) {
  objetos_[TAtualizacaoVersao::kChaveControle] = "<Error>AccessDenied</Error>";
  auto v = Verificador();
  EXPECT_FALSE(v.Verifica_Versao_Disponivel("1.0.0.0"));
  ASSERT_EQ(erros_.size(), 1u);
  EXPECT_NE(erros_[0].find("Arquivo de versão inválido"), std::string::npos);
  EXPECT_TRUE(abertos_.empty());
}

// Through the real cloud-storage client and its stand-in: the published installer is handed over
// only when its bytes match the digest beside it in the version file.
TEST_F(AtualizacaoVersaoTest, TamperedInstallerIsRefusedAndNeverRun) {
  const fs::path s3 = root_ / "s3";
  // The stand-in keeps each object in one file named after its encoded key.
  fs::create_directories(s3 / "instaladores");
  auto objetoS3 = [&](const std::string& chave) {
    const fs::path p = s3 / "instaladores" / qvfakes::awsUriEncode(chave, false);
    std::ofstream(p.string() + ".meta") << R"({"content-type":"binary/octet-stream","acl":"private"})";
    return p;
  };
  qvfakes::FakeS3 fake(s3.string(), "AKIDTESTE", "segredo-s3");
  qv::core::ConfiguracaoRede cfg;
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(fake.start());
  cfg.s3AccessKey = "AKIDTESTE";
  cfg.s3SecretKey = "segredo-s3";
  cfg.s3BucketInstaladores = "instaladores";
  qv::core::SetConfiguracaoRede(cfg);

  const std::string publicado = "instalador original";
  const std::string controle = R"({"versao_release":)" + Entrada("9.0.0.0", publicado) + "}";
  std::ofstream(objetoS3(TAtualizacaoVersao::kChaveControle)) << controle;
  qv::text::GravaInteiro(objetoS3(std::string(TAtualizacaoVersao::kChaveControle) + ".sig"), Assina(controle));
  const fs::path objeto = objetoS3("Quorvane/Release/Atualizacao_Quorvane.exe");
  qv::text::GravaInteiro(objetoS3("Quorvane/Release/Atualizacao_Quorvane.exe.sig"), Assina(publicado));

  struct Caso {
    std::string conteudo;
    bool executa;
  } casos[] = {{"instalador trocado no caminho", false}, {publicado, true}};
  for (const auto& c : casos) {
    std::ofstream(objeto, std::ios::binary | std::ios::trunc) << c.conteudo;
    std::vector<std::string> erros;
    std::vector<fs::path> abertos;
    TAtualizacaoVersao v({.abre = [&](const fs::path& p) { abertos.push_back(p); return true; },
                          .erro = [&](const std::string& t) { erros.push_back(t); },
                          .chaves = {chave_}});
    EXPECT_EQ(v.Verifica_Versao_Disponivel("1.0.0.0"), c.executa);
    EXPECT_EQ(abertos.size(), c.executa ? 1u : 0u);
    EXPECT_EQ(erros.size(), c.executa ? 0u : 1u) << (erros.empty() ? std::string() : erros[0]);
    const fs::path baixado = root_ / "Atualizacao" / "Atualizacao_Quorvane.exe.exe";
    EXPECT_EQ(fs::exists(baixado), c.executa) << "a refused file is not left where it could be run";
    if (!c.executa) {
      EXPECT_NE(erros.at(0).find("recusada"), std::string::npos);
    }
  }
  fake.stop();
}

// The version file is not the maker's word: an installer whose digest it publishes but whose
// signature is another key's, or missing, is refused, and a leftover of an earlier download stays
// as it was (nothing is removed or replaced before the check).
TEST_F(AtualizacaoVersaoTest, AnInstallerWithoutTheMakersSignatureIsRefusedAndNothingIsRemoved) {
  const std::string instalador = "instalador de outra origem";
  const fs::path sobra = root_ / "Atualizacao" / "Atualizacao_Quorvane.exe.exe";
  for (const char* caso : {"outra chave", "sem assinatura", "assinatura de outro arquivo"}) {
    SCOPED_TRACE(caso);
    objetos_.clear();
    qv::text::GravaInteiro(sobra, "sobra anterior");
    objetos_["Quorvane/Release/Atualizacao_Quorvane.exe"] = instalador;
    if (std::string(caso) == "outra chave") objetos_["Quorvane/Release/Atualizacao_Quorvane.exe.sig"] = Assina(instalador, "outra");
    if (std::string(caso) == "assinatura de outro arquivo")
      objetos_["Quorvane/Release/Atualizacao_Quorvane.exe.sig"] = Assina("outro instalador");
    objetos_[TAtualizacaoVersao::kChaveControle] = R"({"versao_release":)" + Entrada("9.0.0.0", instalador) + "}";
    VerificaRecusa("assinatura do fabricante");
    EXPECT_EQ(qv::text::LeArquivo(sobra).value_or(""), "sobra anterior");
  }
}

// A file name of the version file that is a path (absolute, with a folder, climbing out of the update
// folder) is refused before anything is removed or written: the file it names stays, and nothing is
// written beside it.
TEST_F(AtualizacaoVersaoTest, AnInstallerNameThatIsAPathIsRefusedAndTouchesNoFile) {
  const fs::path alvo = root_ / "alvo";
  const std::string instalador = "instalador";
  Publica("Quorvane/Release/Atualizacao_Quorvane.exe", instalador);
  for (const std::string nome : {alvo.string(), std::string("../alvo"), std::string("sub/alvo"),
                                 std::string("..\\alvo"), std::string("C:alvo"), std::string("..")}) {
    SCOPED_TRACE(nome);
    qv::text::GravaInteiro(alvo, "não apague");
    nlohmann::json entrada = nlohmann::json::parse(Entrada("9.0.0.0", instalador));
    entrada["nome_Exe"] = nome;
    objetos_[TAtualizacaoVersao::kChaveControle] = nlohmann::json{{"versao_release", entrada}}.dump();
    VerificaRecusa("não é um nome de arquivo simples");
    EXPECT_EQ(qv::text::LeArquivo(alvo).value_or(""), "não apague");
    EXPECT_FALSE(fs::exists(alvo.string() + ".exe"));
    EXPECT_FALSE(fs::exists(root_ / "alvo.exe"));
  }
  // The entry itself, handed over alone, is refused the same way.
  TVersao v = TVersao::create(TTipoVersao::Release);
  v.Nome_Exe = alvo.string();
  auto verificador = Verificador();
  EXPECT_FALSE(verificador.BaixaAtualizacao(v));
  EXPECT_EQ(qv::text::LeArquivo(alvo).value_or(""), "não apague");
}

// A version file the maker did not sign is refused whole: a package the maker signed once (an older
// release) offered under a newer number, with its own genuine signature and digest, is not installed,
// whether the file carries no signature, another key's or one of other bytes.
TEST_F(AtualizacaoVersaoTest, AVersionFileWithoutTheMakersSignatureIsRefusedAndNothingIsInstalled) {
  const std::string antigo = "instalador da versão 1.0.0.5, assinado pelo fabricante na época";
  Publica("Quorvane/Release/Atualizacao_Quorvane.exe", antigo);
  const std::string forjado = R"({"versao_release":)" + Entrada("9.0.0.0", antigo) + "}";
  for (const char* caso : {"sem assinatura", "outra chave", "assinatura de outro arquivo"}) {
    SCOPED_TRACE(caso);
    objetos_[TAtualizacaoVersao::kChaveControle] = forjado;
    objetos_.erase(std::string(TAtualizacaoVersao::kChaveControle) + ".sig");
    assinaControle_ = std::string(caso) != "sem assinatura";
    if (std::string(caso) == "outra chave")
      objetos_[std::string(TAtualizacaoVersao::kChaveControle) + ".sig"] = Assina(forjado, "outra");
    if (std::string(caso) == "assinatura de outro arquivo")
      objetos_[std::string(TAtualizacaoVersao::kChaveControle) + ".sig"] = Assina(R"({"versao_release":{"versao":"1.0.0.5"}})");
    VerificaRecusa("não traz a assinatura do fabricante");
    EXPECT_FALSE(fs::exists(root_ / "Atualizacao" / "Atualizacao_Quorvane.exe.exe"));
  }
}

// A version file the maker signed before, served again, offers nothing older than what runs: the
// release is not installed and the beta is not downloaded, which says both versions.
TEST_F(AtualizacaoVersaoTest, AnOlderSignedVersionFileServedAgainInstallsNothing) {
  const std::string antigo = "instalador 1.0.0.5";
  Publica("Quorvane/Release/Atualizacao_Quorvane.exe", antigo);
  Publica("Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", antigo);
  objetos_[TAtualizacaoVersao::kChaveControle] = R"({"versao_release":)" + Entrada("1.0.0.5", antigo) +
                                                 R"(,"versao_beta_release":)" + Entrada("1.0.0.6", antigo) + "}";
  auto v = Verificador();
  EXPECT_FALSE(v.Verifica_Versao_Disponivel("1.0.1.0"));
  EXPECT_TRUE(abertos_.empty());
  EXPECT_FALSE(v.AtualizacaoBetaDisponivel());
  try {
    v.VersaoBetaNova("1.0.1.0");
    FAIL() << "an older beta was offered for download";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("1.0.0.6"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("1.0.1.0"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(v.VersaoBetaNova("1.0.0.5").has_value()) << "a newer one is offered";
}

// The development key is taken only by a build configured with it: the keys of a build without the
// switch are the maker's alone, and a package the development key signed is refused by them. This
// build, configured by scripts/build, takes it beside the maker's.
TEST_F(AtualizacaoVersaoTest, TheDevelopmentKeyIsTakenOnlyByABuildConfiguredWithIt) {
  const auto padrao = TAtualizacaoVersao::ChavesConfiaveis(false);
  ASSERT_EQ(padrao.size(), 1u);
  if (!qvtest::ChaveDesenvolvimentoDisponivel()) GTEST_SKIP() << "built without the development key";
  const std::string pacote = "pacote assinado com a chave de desenvolvimento";
  const std::string assinatura = qvtest::AssinaDesenvolvimento(pacote);
  ASSERT_FALSE(assinatura.empty());
  TAtualizacaoVersao semChave({.chaves = padrao});
  EXPECT_FALSE(semChave.ConfereAssinatura(pacote, assinatura)) << "a build without the switch took the development key";
  TAtualizacaoVersao desta({});
  EXPECT_EQ(TAtualizacaoVersao::ChavesPadrao().size(), 2u);
  EXPECT_TRUE(desta.ConfereAssinatura(pacote, assinatura));
}

}  // namespace
