#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <sstream>
#include <set>
#include <regex>
#include <map>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "platform/data/Relogio.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "tests/support/TextoRepetido.h"

using namespace qv::core;
namespace fs = std::filesystem;

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::path(testing::TempDir()) / ("qv_log_root_" + std::to_string(getpid()));
    fs::remove_all(raiz_);
    qv::os::InstallRoot::SetCaminho(raiz_);
    Log::SetRelogio([] { return DateTime(Date(2024, 3, 5), Time(9, 8, 7, 6)); });
    Log::SetUsuario("MARIA");
    Log::SetGeraLogBanco(false);
  }
  void TearDown() override {
    Log::SetRelogio({});
    Log::SetUsuario({});
    Log::SetGeraLogBanco(false);
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(raiz_);
  }
  std::string Le(const std::string& nome) {
    return qv::text::LeArquivo(raiz_ / "Log" / nome).value_or("");
  }
  fs::path raiz_;
};

TEST_F(LogTest, FileNamesAndLineFormat) {
  Log::SetGeraLogBanco(true);
  struct Caso {
    TLog tipo;
    const char* arquivo;
  };
  const Caso casos[] = {{TSQLExecuta, "EXEC_05_03_2024.txt"},   {TSQLSelect, "SELE_05_03_2024.txt"},
                        {TSQLERRO, "ERROSQL_05_03_2024.txt"},    {TGeral, "GERAL_05_03_2024.txt"},
                        {TTovanel, "LOG_TOVANEL_05_03_2024.txt"}, {TSQLServico, "SERVICOS_05_03_2024.txt"},
                        {TSQLServicoErro, "ERROSERVICOS_05_03_2024.txt"}};
  for (const auto& c : casos) {
    API::GravaLog("texto", c.tipo);
    EXPECT_EQ(Le(c.arquivo), "[05/03/2024][09:08:07:006][MARIA]texto\n") << c.arquivo;
  }
  API::GravaLog("segunda", TGeral);
  EXPECT_EQ(Le("GERAL_05_03_2024.txt"),
            "[05/03/2024][09:08:07:006][MARIA]texto\n[05/03/2024][09:08:07:006][MARIA]segunda\n");
  struct stat st {};
  ASSERT_EQ(stat((raiz_ / "Log" / "GERAL_05_03_2024.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  API::GravalogDFe("evento");
  EXPECT_EQ(Le("ZIRO_05_03_2024.txt"), "[05/03/2024][09:08:07:006][MARIA]evento\n");
  API::GravalogEmail(250, "OK");
  EXPECT_EQ(Le("ZIRO_EMAIL_05_03_2024.txt"), "[05/03/2024][09:08:07:006][MARIA]250:OK\n");
}

// The program's real clock: before a login the machine's own zone (UTC here), once a company's state
// clock is in force that clock. A file holds lines of one clock only: the machine's go to the day's
// file named for it, each line stamped with the hour of its file's clock.
TEST_F(LogTest, AFileHoldsLinesOfOneClock) {
  Log::SetRelogio({});
  Log::SetGeraLogBanco(true);
  setenv("TZ", "UTC0", 1);
  qv::data::PreparaRelogio();
  const std::time_t antes = std::time(nullptr);
  API::GravaLog("antes do login", TGeral);
  qv::data::UsaRelogioDaUF("SP");
  API::GravaLog("depois do login", TGeral);
  qv::data::UsaRelogioDaUF("");
  // Each line: "[dd/mm/yyyy][hh:mm:ss:zzz][user]" and its text.
  const std::regex linha(R"(\[(\d\d)/(\d\d)/(\d{4})\]\[(\d\d):(\d\d):\d\d:\d{3}\]\[MARIA\](.*))");
  std::map<std::string, std::string> arquivoDe;  // text -> its file
  std::map<std::string, std::string> dia;        // text -> its line's date and hour
  for (const auto& e : fs::directory_iterator(raiz_ / "Log")) {
    std::istringstream in(qv::text::LeArquivo(e.path()).value_or(""));
    for (std::string l; std::getline(in, l);) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(l, m, linha)) << l;
      dia[m[6]] = m[3].str() + m[2].str() + m[1].str() + m[4].str();
      arquivoDe[m[6]] = e.path().filename().string();
    }
  }
  // The stamped hour is the hour on the line's clock (checked from the C library's UTC).
  auto hora = [antes](int fuso) {
    const std::time_t t = antes + fuso * 60;
    std::tm u{};
    gmtime_r(&t, &u);
    char b[16];
    std::strftime(b, sizeof b, "%Y%m%d%H", &u);
    return std::string(b);
  };
  EXPECT_EQ(dia["antes do login"], hora(0));
  EXPECT_EQ(dia["depois do login"], hora(-180));
  const auto nome = [](const std::string& h, const char* sufixo) {
    return "GERAL_" + h.substr(6, 2) + "_" + h.substr(4, 2) + "_" + h.substr(0, 4) + sufixo;
  };
  EXPECT_EQ(arquivoDe["antes do login"], nome(hora(0), "_MAQUINA.txt"));
  EXPECT_EQ(arquivoDe["depois do login"], nome(hora(-180), ".txt"));
}

TEST_F(LogTest, OnlyErrorKindsWithoutLogBanco) {
  for (TLog t : {TSQLExecuta, TSQLSelect, TSQLERRO, TGeral, TTovanel, TSQLServico, TSQLServicoErro})
    API::GravaLog("x", t);
  std::vector<std::string> arquivos;
  for (const auto& e : fs::directory_iterator(raiz_ / "Log")) arquivos.push_back(e.path().filename().string());
  std::sort(arquivos.begin(), arquivos.end());
  EXPECT_EQ(arquivos, (std::vector<std::string>{"ERROSERVICOS_05_03_2024.txt", "ERROSQL_05_03_2024.txt"}));
}

TEST_F(LogTest, PasswordAndTokenValuesNeverReachTheFile) {
  Log::SetGeraLogBanco(true);
  const std::string sql =
      "INSERT INTO usuario (codigo, nome, usu_ds_senha, senhacancelamento, obs) VALUES (7, 'Ana, a', "
      "'s3cr3t', 'can''cel', f(1, 2)) ; UPDATE usuario SET SENHA = 'outra''senha', nome = 'x' WHERE "
      "token_acesso='tk-123' AND senha<>'zz' ; {\"token\": \"eyJabc\", \"refresh_token\":\"r1\"} password=plain";
  API::GravaLog(sql, TSQLExecuta);
  const std::string linha = Le("EXEC_05_03_2024.txt");
  for (const char* segredo : {"s3cr3t", "can''cel", "outra", "tk-123", "zz", "eyJabc", "r1\"", "plain"})
    EXPECT_EQ(linha.find(segredo), std::string::npos) << segredo << " in " << linha;
  for (const char* mantido : {"'Ana, a'", "f(1, 2)", "nome = 'x'", "VALUES (7,"})
    EXPECT_NE(linha.find(mantido), std::string::npos) << mantido << " in " << linha;
  EXPECT_EQ(Log::Redige("select nome from usuario where codigo = 1"), "select nome from usuario where codigo = 1");
}

// Every log line passes the masking, service answers among them: its cost is the line's length. 1 MiB of
// one letter, of "senha" again and again (a name with no value), of assignments and of INSERTs whose lists
// hold INSERTs each come back as the masking's rules write them (the forms of the test above), where a
// pattern tried at every start position took 8 s over 16 KiB of "x" and 149 s over 16 KiB of "senha".
TEST(LogRedigeTest, LongLinesAreMaskedInOnePass) {
  const std::string letras(1 << 20, 'x');
  EXPECT_EQ(Log::Redige(letras), letras);
  const std::string senhas = qvteste::TextoRepetido("senha", 1u << 20);
  EXPECT_EQ(Log::Redige(senhas), senhas);
  std::string pares, mascarados;
  for (int i = 0; pares.size() < (1u << 20); ++i) {
    pares += "a.senha" + std::to_string(i) + " = 's''" + std::to_string(i) + "', ";
    mascarados += "a.senha" + std::to_string(i) + " = '***', ";
  }
  EXPECT_EQ(Log::Redige(pares), mascarados);
  std::string aninhados, esperado;
  for (int i = 0; aninhados.size() < (1u << 20); ++i) {
    aninhados += "INSERT INTO u (nome, usu_ds_senha) VALUES ('a', 'b', ";
    esperado += "INSERT INTO u (nome, usu_ds_senha) VALUES ('a', 'b', ";
  }
  EXPECT_EQ(Log::Redige(aninhados), esperado);
  EXPECT_EQ(Log::Redige("x token:\"a\\\"b\" y senha=\"c\\\n\" z"), "x token:'***' y senha='***'\n\" z");
  EXPECT_EQ(Log::Redige("{\"refresh_token\" : \"r1\"} senha<>'x' passwd!=y"),
            "{\"refresh_token\" : '***'} senha<>'***' passwd!='***'");
}

TEST_F(LogTest, UnwritableLogFolder) {
  // A file where the Log folder should be: ordinary logs are skipped, the engine log raises.
  fs::create_directories(raiz_);
  std::ofstream(raiz_ / "Log") << "x";
  EXPECT_NO_THROW(API::GravaLog("x", TSQLERRO));
  try {
    API::GravalogDFe("x");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Erro ao escrever aquivo de log\rapi.GravalogDFe");
  }
}
