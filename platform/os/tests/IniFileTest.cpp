/*
 * Tests the INI reader on files and on text in memory, and the settings store built on it.
 * Expected values pin down the details other code can lean on: case-blind lookup, order of keys
 * and sections, handling of quotes and duplicates, and file permissions. The tests that touch the
 * disk each work in a folder of their own, which they remove at the end.
 */
#include "platform/os/IniFile.h"
#include "platform/os/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qv::os;
namespace fs = std::filesystem;

namespace {

// Removing the folder first keeps files left by an aborted run from changing the result.
fs::path PastaTeste(const char* nome) {
  auto p = fs::path(testing::TempDir()) / nome;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

}  // namespace

TEST(IniFileTest, ReadsIgnoringCaseAndKeepsWhatItWrites) {
  const auto dir = PastaTeste("qv_ini");
  const auto arq = dir / "Sistema.ini";
  {
    std::ofstream out(arq);
    // One text gathers the awkward input: a byte-order mark, a comment, CRLF line ends, spaces
    // around a key and its value, an empty value, quotes, and a value that itself holds equals
    // signs.
    out << "\xEF\xBB\xBF; comentário\r\n[Sistema]\r\nWEB=1\r\n  LOGBANCO = 1 \r\nCAMINHOBANCO=\r\n"
           "TEXTO=\"com aspas\"\r\n[Outra]\r\nchave=valor=com=igual\r\n";
  }
  IniFile ini(arq);
  EXPECT_TRUE(ini.Existe());
  EXPECT_EQ(ini.ReadString("sistema", "logbanco"), "1");
  // The key exists with an empty value, so the default "x" must not replace it.
  EXPECT_EQ(ini.ReadString("SISTEMA", "CaminhoBanco", "x"), "");
  EXPECT_EQ(ini.ReadString("Sistema", "TEXTO"), "com aspas");
  EXPECT_EQ(ini.ReadString("outra", "CHAVE"), "valor=com=igual");
  EXPECT_EQ(ini.ReadString("Sistema", "FALTA", "padrão"), "padrão");
  EXPECT_EQ(ini.ReadString("Nenhuma", "WEB"), "");
  EXPECT_EQ(ini.Keys("SISTEMA"), (std::vector<std::string>{"WEB", "LOGBANCO", "CAMINHOBANCO", "TEXTO"}));

  // The other spelling must update the existing LOGBANCO, not add a second key beside it.
  ini.WriteString("SISTEMA", "logbanco", "0");
  ini.WriteString("TCLIENTE", "CODIGO", "42");
  ini.WriteString("TCLIENTE", "OBS", "linha1\nlinha2");  // must not create a second key
  ini.DeleteKey("Sistema", "TEXTO");
  ini.Save();
  // A second object reads the disk again, so these checks cover what Save wrote and not what the
  // first object holds in memory.
  IniFile relido(arq);
  EXPECT_EQ(relido.ReadString("Sistema", "LOGBANCO"), "0");
  EXPECT_EQ(relido.ReadString("tcliente", "codigo"), "42");
  EXPECT_EQ(relido.ReadString("tcliente", "OBS"), "linha1 linha2");
  EXPECT_FALSE(relido.ValueExists("Sistema", "TEXTO"));
  EXPECT_EQ(relido.Sections(), (std::vector<std::string>{"Sistema", "Outra", "TCLIENTE"}));

  IniFile ausente(dir / "nao_existe.ini");
  EXPECT_FALSE(ausente.Existe());
  EXPECT_EQ(ausente.ReadString("A", "B", "d"), "d");
  fs::remove_all(dir);
}

TEST(IniFileTest, SettingsStoreRoundTripIsPrivate) {
  const auto dir = PastaTeste("qv_settings");
  const SettingsStore store(dir / "Conf" / "Registro.ini");
  // Only the outer folder exists here; the Grava below has to create Conf as well as the file.
  EXPECT_FALSE(store.Le("MVS").has_value());
  ASSERT_TRUE(store.Grava("MVS", "eJzLSM3JyVcozy/KSQEAGgQEXQ=="));
  EXPECT_EQ(store.Le("mvs"), "eJzLSM3JyVcozy/KSQEAGgQEXQ==");
  const auto perms = fs::status(dir / "Conf" / "Registro.ini").permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // A folder that cannot hold the file gives false, not an exception.
  std::ofstream(dir / "arquivo") << "x";
  // The parent of this path is a regular file, so no folder can be made there.
  EXPECT_FALSE(SettingsStore(dir / "arquivo" / "Registro.ini").Grava("MVS", "x"));
  fs::remove_all(dir);
}

TEST(IniFileTest, TheInMemoryReadingKeepsValuesWholeAndTheLastKey) {
  // Both dialects read this same text below, so each difference in the results comes from the
  // dialect alone.
  const std::string texto = "[Geral]\r\nNome=\"com aspas\"\r\nNome=segundo\r\nsemigual\r\n#chave=1\r\n[aberta\r\nx=1\r\n";
  IniFile memoria(IniFile::Dialeto::Memoria);
  memoria.Carregar(texto);
  EXPECT_EQ(memoria.ReadString("geral", "nome"), "segundo");
  EXPECT_TRUE(memoria.ValueExists("Geral", "semigual"));
  EXPECT_EQ(memoria.ReadString("Geral", "#chave"), "1");
  EXPECT_EQ(memoria.ReadString("Geral", "x"), "1") << "a section line must end with ]";
  // The duplicate Nome became one line holding the later value, and the unclosed "[aberta" was
  // kept as a key without a value, which is why x stayed in Geral.
  EXPECT_EQ(memoria.Texto("\r\n"), "[Geral]\r\nNome=segundo\r\nsemigual=\r\n#chave=1\r\n[aberta=\r\nx=1\r\n\r\n");

  IniFile perfil;
  perfil.Carregar(texto);
  EXPECT_EQ(perfil.ReadString("Geral", "Nome"), "com aspas");
  EXPECT_FALSE(perfil.ValueExists("Geral", "semigual"));
  EXPECT_FALSE(perfil.ValueExists("Geral", "#chave"));
  // In this dialect the unclosed bracket still opens a section, so x belongs to aberta.
  EXPECT_EQ(perfil.ReadString("aberta", "x"), "1");

  memoria.WriteInteger("Geral", "Numero", 42);
  memoria.WriteBool("Geral", "Ligado", true);
  EXPECT_EQ(memoria.ReadInteger("Geral", "Numero", 0), 42);
  // Nome holds "segundo", which is not a number, so the default 7 comes back.
  EXPECT_EQ(memoria.ReadInteger("Geral", "Nome", 7), 7);
  EXPECT_TRUE(memoria.ReadBool("Geral", "Ligado", false));
  EXPECT_TRUE(memoria.ReadBool("Geral", "Falta", true));
}
