// The DOCCOB file of a bill, checked against the 3.0A columns of the published PROCEDA/ANFAVEA DOCCOB
// layout: record 352 number 18-27, agency 150-153, account 155-164, account digit 165-166; record 353
// freight 31-45, date and CNPJs 46-95 and filler to 170; record 354 series 4-6 and number 7-14; record 355
// count 4-7. NF-e key positions from the NF-e access key layout (series 23-25, number 26-34, CNPJ 7-20).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/net/Email.h"
#include "fiscal/services/doccob/DoccobArquivo.h"
#include "standins/Fakes.h"

namespace qv::doccob {
namespace {

namespace fs = std::filesystem;
using qv::data::Currency;
using qv::data::Date;
using qv::data::Time;

std::vector<std::string> LinhasDe(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  std::vector<std::string> v;
  for (std::size_t i = 0; i < b.size();) {
    const auto e = b.find("\r\n", i);
    v.push_back(b.substr(i, e - i));
    i = e + 2;
  }
  return v;
}

DadosDoccob::Titulo Titulo(const char* numero, std::int64_t cte, double valor) {
  DadosDoccob::Titulo t;
  t.numero = numero;
  t.data = Date(2026, 3, 5);
  t.vencimento = Date(2026, 4, 4);
  t.valor = Currency::FromDouble(valor);
  t.codigoCte = cte;
  t.dataLimite = t.vencimento;
  t.banco = "BANCO DO BRASIL";
  t.agencia = "12-3";
  t.dvAgencia = "";
  t.conta = "45678";
  t.dvConta = "5";
  return t;
}

DadosDoccob Dados() {
  DadosDoccob d;
  d.cabecalho.numero = 17;
  d.cabecalho.nomeRemetente = "REMETENTE";
  d.cabecalho.municipioDestinatario = "SÃO JOSÉ DOS CAMPOS DO NORTE DO ESTADO";  // 38 characters
  d.cabecalho.data = Date(2026, 3, 5);
  d.cabecalho.hora = Time(14, 7);
  d.cabecalho.identificacao = "COB050314070";
  d.cnpjEmpresa = "12.345.678/0001-95";
  d.razaoEmpresa = "TRANSPORTES ALFA LTDA";
  d.ctes = {{101, 1, 1234, Currency::FromDouble(300), Currency::FromDouble(36)},
            {102, 1, 1235, Currency::FromDouble(150), Currency::FromDouble(18)}};
  d.titulos = {Titulo("000.001234-01", 101, 150), Titulo("000.001234-02", 101, 150), Titulo("000.001235-01", 102, 150)};
  return d;
}

fs::path Pasta() {
  const fs::path p = fs::temp_directory_path() / ("qv-doccob-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

TEST(DoccobArquivo, TwoCTeInThreeTitlesWithoutNotes) {
  const auto arquivo = GravaArquivoDoccob(Dados(), Pasta());
  EXPECT_EQ(arquivo.filename(), "DOCCOB_NUMERO_17.TXT");
  const auto l = LinhasDe(arquivo);
  // Header, group, carrier, three documents each with its CT-e, total.
  ASSERT_EQ(l.size(), 10u);
  const char* codigos[] = {"000", "350", "351", "352", "353", "352", "353", "352", "353", "355"};
  for (std::size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].substr(0, 3), codigos[i]);
    EXPECT_EQ(l[i].size(), 170u) << i;
  }
  EXPECT_EQ(l[9].substr(3, 4), "0003");
  EXPECT_EQ(l[9].substr(7, 15), "000000000045000");
  for (std::size_t i : {4u, 6u, 8u}) {
    EXPECT_EQ(l[i].substr(45), std::string(125, ' ')) << i;
    EXPECT_EQ(l[i].substr(3, 10), "MATRIZ    ");
    EXPECT_EQ(l[i].substr(13, 5), "001  ");
  }
  EXPECT_EQ(l[4].substr(18, 12), "000000001234");
  EXPECT_EQ(l[4].substr(30, 15), "000000000030000");
  // Characters 4 to 13 of the cleaned title number, zeros on the left.
  EXPECT_EQ(l[3].substr(17, 10), "0000123401");
  // "12-3" is not a number: agency 0000; account digit 5 as 05.
  EXPECT_EQ(l[3].substr(149, 4), "0000");
  EXPECT_EQ(l[3].substr(154, 10), "0000045678");
  EXPECT_EQ(l[3].substr(164, 2), "05");
  EXPECT_EQ(l[3].substr(61, 15), "000000000003600");
  // The recipient is the municipality name, 35 characters (one byte each in Windows-1252).
  EXPECT_EQ(l[0].substr(38, 35), "S\xC3O JOS\xC9 DOS CAMPOS DO NORTE DO EST");
  EXPECT_EQ(l[2].substr(3, 14), "12345678000195");
}

TEST(DoccobArquivo, NotesKeepTheirDatesAndTheFileIsReplaced) {
  auto d = Dados();
  DadosDoccob::Nota n;
  n.codigoCte = 101;
  n.chave = "32260311111111000111550010000012341123456789";
  n.peso = 12.5;
  n.total = Currency::FromDouble(1000);
  n.data = Date(2026, 2, 28);
  d.notas = {n};
  const auto pasta = Pasta();
  {
    std::ofstream velho(pasta / "DOCCOB_NUMERO_17.TXT", std::ios::binary);
    velho << std::string(5000, 'X');
  }
  const auto l = LinhasDe(GravaArquivoDoccob(d, pasta));
  // The note goes with each of the CT-e's two titles.
  ASSERT_EQ(l.size(), 12u);
  const std::string& nota = l[5];
  ASSERT_EQ(nota.substr(0, 3), "354");
  EXPECT_EQ(nota.substr(3, 3), "1  ");
  EXPECT_EQ(nota.substr(6, 8), "00001234");
  EXPECT_EQ(nota.substr(14, 8), "28022026");
  EXPECT_EQ(nota.substr(22, 7), "0001250");
  EXPECT_EQ(nota.substr(44, 14), "11111111000111");
  EXPECT_EQ(l.front().substr(0, 3), "000");
}

TEST(DoccobArquivo, ABillWithoutTitlesIsRefusedAndNothingWritten) {
  auto d = Dados();
  d.titulos.clear();
  d.cabecalho.numero = 18;
  const auto pasta = Pasta();
  EXPECT_THROW(GravaArquivoDoccob(d, pasta), ediCobranca::EEDICobranca);
  EXPECT_FALSE(fs::exists(pasta / "DOCCOB_NUMERO_18.TXT"));
}

}  // namespace
}  // namespace qv::doccob

namespace qv::doccob {
namespace {

TEST(DoccobArquivo, MailedWithTheFileNamedByTheBillsNumber) {
  const auto pasta = Pasta();
  const auto arquivo = GravaArquivoDoccob(Dados(), pasta);
  qvfakes::FakeSmtp smtp((pasta / "caixa").string());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "cobranca@transportadora.test";
    return c;
  });
  EXPECT_TRUE(EnviarArquivoPorEmail(arquivo.string(), 17, "fretes@cliente.test"));
  ASSERT_EQ(smtp.messages().size(), 1u);
  std::ifstream f(smtp.messages()[0], std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string eml = s.str();
  // The body travels quoted-printable (RFC 2045): its "ú" is =C3=BA.
  for (const char* parte : {"RCPT TO:<fretes@cliente.test>", "DOCCOB_NUMERO_17.TXT", "Arquivo Doccob",
                            "Doccob de N=C3=BAmero: 17"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  // A server that cannot be reached: not sent.
  smtp.stop();
  EXPECT_FALSE(EnviarArquivoPorEmail(arquivo.string(), 17, "fretes@cliente.test"));
  qv::core::SetContaEmailEmpresa({});
}

}  // namespace
}  // namespace qv::doccob
