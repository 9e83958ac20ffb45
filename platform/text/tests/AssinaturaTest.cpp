/*
 * Checks ConfereAssinatura against keys and signatures made afresh in a temporary folder named
 * after the process. SetUp writes the package there, Roda runs each command inside that folder and
 * Le reads the results back, so a key pair has to be made before the signing that uses it. One
 * function takes both Ed25519 and RSA keys, and answers false to a wrong key, changed bytes or a
 * malformed key.
 */
#include "platform/text/Assinatura.h"

#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::text {
namespace {

namespace fs = std::filesystem;

// Keys and signatures made by the openssl command, as a maker signs its packages.
class Assinatura : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qvassina_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(GravaInteiro(dir / "pacote", pacote));
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Roda(const std::string& cmd) {
    EXPECT_EQ(std::system(("cd " + dir.string() + " && " + cmd + " 2>/dev/null").c_str()), 0) << cmd;
    return {};
  }
  std::string Le(const char* nome) { return LeArquivo(dir / nome).value_or(""); }
  fs::path dir;
  // The length is given because the zero byte would end the literal at "instalador": 10 bytes, the
  // zero, then 8 for "binário", whose "á" takes two in UTF-8.
  std::string pacote = std::string("instalador\0binário", 19);
};

TEST_F(Assinatura, Ed25519AndRsaSignaturesOfTheMakersKeyAloneAreTaken) {
  Roda("openssl genpkey -algorithm ed25519 -out ed.pem && openssl pkey -in ed.pem -pubout -out ed.pub");
  Roda("openssl genpkey -algorithm ed25519 -out outra.pem && openssl pkey -in outra.pem -pubout -out outra.pub");
  Roda("openssl pkeyutl -sign -rawin -inkey ed.pem -in pacote -out pacote.sig");
  Roda("openssl genpkey -algorithm rsa -pkeyopt rsa_keygen_bits:2048 -out rsa.pem && openssl pkey -in rsa.pem -pubout "
       "-out rsa.pub && openssl dgst -sha256 -sign rsa.pem -out pacote.rsasig pacote");
  const std::string sig = Le("pacote.sig"), rsasig = Le("pacote.rsasig");
  // Le gives "" for a missing file, so a failed signing stops here, before trocada[10] is touched.
  ASSERT_EQ(sig.size(), 64u);
  EXPECT_TRUE(ConfereAssinatura(Le("ed.pub"), pacote, sig));
  EXPECT_TRUE(ConfereAssinatura(Le("rsa.pub"), pacote, rsasig));
  EXPECT_FALSE(ConfereAssinatura(Le("outra.pub"), pacote, sig)) << "another key";
  EXPECT_FALSE(ConfereAssinatura(Le("ed.pub"), pacote + "x", sig)) << "bytes changed after signing";
  std::string trocada = sig;
  trocada[10] = static_cast<char>(trocada[10] ^ 1);
  EXPECT_FALSE(ConfereAssinatura(Le("ed.pub"), pacote, trocada));
  EXPECT_FALSE(ConfereAssinatura(Le("ed.pub"), pacote, ""));
  EXPECT_FALSE(ConfereAssinatura("não é uma chave", pacote, sig));
}

}  // namespace
}  // namespace qv::text
