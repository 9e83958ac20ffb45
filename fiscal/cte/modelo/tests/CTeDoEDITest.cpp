// A shipper's EDI file made into CT-e by a program that links no widget library, against the local
// application server and PostgreSQL: the stored rows read back by SQL, and the two refusals that
// leave nothing written. Expected values come from the EDI layout's columns: 1 the NF-e key, 3 the
// main plate, 8 the ICMS base (the freight), 10 the ICMS rate, 24 the NF-e's value (all with two
// implied decimals), 26 the net weight (three implied decimals: kg), 29 the sender's CNPJ, 30/31
// the towns of origin and destination, 33 and 35 the recipient's document and name, 45 the
// pre-document, 46 the trailer, 54 to 64 the redispatch carrier.
#include "fiscal/cte/modelo/CTeDoEDI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fiscal/cte/registro/Cte.h"
#include "reports/Consulta.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::cte {
namespace {

using qv::data::Variant;

// One line of the file: the 64 columns, those given set (1-based).
std::string LinhaDoArquivo(const std::vector<std::pair<int, std::string>>& colunas) {
  std::vector<std::string> c(64);
  for (const auto& [n, v] : colunas) c[n - 1] = v;
  std::string linha;
  for (int k = 0; k < 64; ++k) linha += (k ? "|" : "") + c[k];
  return linha + "\r\n";
}

struct NFe {
  int pre;
  const char* chave;
  const char* placa;
  const char* carreta;
  const char* frete;
  const char* valor;
  const char* peso;
  const char* emitente = "04252011000110";
  const char* destino = "11444777000161";
  const char* nome = "MOVEIS DO SUL SA";
  bool redespacho = false;
};

std::string LinhaDoArquivo(const NFe& n) {
  std::vector<std::pair<int, std::string>> c = {
      {1, n.chave},     {3, n.placa},      {8, n.frete},  {10, "1200"},      {24, n.valor},
      {26, n.peso},     {29, n.emitente},  {30, "3205309"}, {31, "3550308"}, {32, "SP"},
      {33, n.destino},  {34, "ISENTO"},    {35, n.nome},  {36, "RUA DOIS"},  {37, "5"},
      {39, "CENTRO"},   {40, "01001-000"}, {45, std::to_string(n.pre)},        {46, n.carreta}};
  if (n.redespacho)
    c.insert(c.end(), {{54, "S"}, {55, "11222333000181"}, {57, "REDESPACHO RAPIDO LTDA"}, {58, "RUA TRES"},
                       {59, "9"}, {61, "CENTRO"}, {62, "29000000"}, {63, "3205309"}, {64, "ES"}});
  return LinhaDoArquivo(c);
}

class CTeDoEDITest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesCte();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = E();
    for (const auto& [nome, cnpj] : {std::pair{"MADEIREIRA NORTE LTDA", "04.252.011/0001-10"},
                                     std::pair{"MOVEIS DO SUL SA", "11.444.777/0001-61"}}) {
      qv::core::TClasseBase p("TPessoa");
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"NOME", Variant(nome)}, {"CODEMPRESA", Variant(empresa_)}, {"REDE", Variant(rede_)},
               {"TIPOPESSOA", Variant("J")}, {"CLIENTE", Variant("S")}})
        p.SetCampo(k, v);
      p.Insere();
      qv::core::TClasseBase pj("TPessoaJuridica");
      pj.SetCampo("CODPESSOA", p.GetCampo("CODIGO"));
      pj.SetCampo("CNPJ", Variant(cnpj));
      pj.SetCampo("RAZAOSOCIAL", Variant(nome));
      pj.Insere();
    }
    Executa({"INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) VALUES "
             "('ABC-1234', 'CAVALO', 32, 'P', " + e + "), ('DEF-5678', 'CARRETA', 32, 'P', " + e + ")"});
    padroes_.produto = "MADEIRA";
    padroes_.cfop = std::stoll(Valor("SELECT min(cfo_cd_cfop) FROM auxiliares.cfop"));
    padroes_.tomador = 3;
    padroes_.observacao = "ENTREGA AGENDADA";
  }

  void TearDown() override {
    if (dao_) {
      const std::string doCte = " IN (SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + E() + ")";
      try {
        Executa({"DELETE FROM cte_nfe WHERE cfe_cd_cte" + doCte, "DELETE FROM cte_veiculo WHERE ctv_cd_cte" + doCte,
                 "DELETE FROM cte_quantidade_carga WHERE qtc_cd_cte" + doCte,
                 "DELETE FROM cte WHERE cte_cd_empresa = " + E(), "DELETE FROM veiculo WHERE vei_cd_empresa = " + E()});
      } catch (...) {
      }
    }
    qv::reports::TConsulta::SetFonteAmbiente({});
    RegistersDbTest::TearDown();
  }

  std::string E() const { return std::to_string(empresa_); }
  std::string Contagem(const std::string& tabela, const std::string& filtro) {
    return Valor("SELECT count(*) FROM " + tabela + " WHERE " + filtro);
  }
  std::string CTes() { return Contagem("cte", "cte_cd_empresa = " + E()); }
  std::string Pessoas() { return Contagem("pessoa", "pes_cd_rede = " + std::to_string(rede_)); }
  // The CT-e holding the NF-e key.
  std::string DaNFe(const char* chave) {
    return Valor("SELECT cfe_cd_cte FROM cte_nfe JOIN cte ON cte_cd_cte = cfe_cd_cte WHERE cte_cd_empresa = " + E() +
                 " AND cfe_ds_chave = '" + chave + "'");
  }

  PadroesEDI padroes_;
};

constexpr const char* k1 = "35261204252011000110550010000009011000090110";
constexpr const char* k2 = "35261204252011000110550010000009021000090220";
constexpr const char* k3 = "35261204252011000110550010000009031000090330";

TEST_F(CTeDoEDITest, EachPreDocumentBecomesOneStoredCTeWithTheFilesValuesAndTheDefaults) {
  const std::string remetente =
      Valor("SELECT pju_cd_pessoa FROM pessoa_juridica JOIN pessoa ON pes_cd_pessoa = pju_cd_pessoa WHERE pes_cd_rede = " +
            std::to_string(rede_) + " AND pju_ds_cnpj = '04.252.011/0001-10'");
  // Pre-document 7: two NF-e, the second naming its trailer (its main plate column is not read);
  // pre-document 3, redispatched, to a recipient known only by its CPF.
  const std::string texto =
      LinhaDoArquivo(NFe{7, k1, "ABC1234", "", "150000", "500000", "150000"}) +
      LinhaDoArquivo(NFe{7, k2, "XYZ9999", "DEF5678", "50000", "100000", "50000"}) +
      LinhaDoArquivo(NFe{3, k3, "ABC1234", "", "30000", "30000", "3000", "04252011000110", "12345678909", "joao da silva", true});
  InsereCTeEDI(LeArquivoEDI(texto), padroes_);

  ASSERT_EQ(CTes(), "2");
  const std::string sete = DaNFe(k1), tres = DaNFe(k3);
  ASSERT_FALSE(sete.empty());
  ASSERT_FALSE(tres.empty());
  EXPECT_EQ(DaNFe(k2), sete) << "one CT-e per pre-document";
  EXPECT_NE(tres, sete);

  const std::string cfop = std::to_string(padroes_.cfop);
  const struct {
    std::string cte, esperado;
  } cabecalhos[] = {
      // freight 1500.00 + 500.00, cargo 5000.00 + 1000.00, ICMS 12% of the freight, weight 150 + 50 kg.
      {sete, "G/2000.00/2000.00/6000.00/12.00/240.00/200.000/3205309/3550308/MADEIRA/3/" + cfop +
                 "/ENTREGA AGENDADA/" + remetente + "/false"},
      {tres, "G/300.00/300.00/300.00/12.00/36.00/3.000/3205309/3550308/MADEIRA/3/" + cfop + "/ENTREGA AGENDADA/" +
                 remetente + "/true"}};
  for (const auto& c : cabecalhos)
    EXPECT_EQ(Valor("SELECT cte_fl_status || '/' || round(cte_vl_vfrete, 2) || '/' || round(cte_vl_vrec, 2) || '/' || "
                    "round(cte_vl_vcarga, 2) || '/' || round(cte_vl_picms, 2) || '/' || round(cte_vl_vicms, 2) || '/' || "
                    "round(cte_vl_qcarga, 3) || '/' || cte_cd_cminini || '/' || cte_cd_cmunfim || '/' || "
                    "cte_ds_propred || '/' || cte_cd_toma || '/' || cte_cd_cfop || '/' || cte_ds_xobs || '/' || "
                    "cte_cd_rem || '/' || (coalesce(cte_cd_receb, 0) > 0) FROM cte WHERE cte_cd_cte = " + c.cte),
              c.esperado);

  EXPECT_EQ(Valor("SELECT string_agg(cfe_ds_chave || ':' || round(cfe_vl_totalnf, 2) || ':' || round(cfe_vl_peso, 3), "
                  "',' ORDER BY cfe_ds_chave) FROM cte_nfe WHERE cfe_cd_cte = " + sete),
            std::string(k1) + ":5000.00:150.000," + k2 + ":1000.00:50.000");
  EXPECT_EQ(Valor("SELECT round(qtc_vl_quant, 3) || '/' || qtc_ds_tipo FROM cte_quantidade_carga WHERE qtc_cd_cte = " +
                  sete),
            "200.000/Quilo(s)");
  EXPECT_EQ(Valor("SELECT string_agg(v.vei_ds_placa || ':' || c.ctv_fl_principal, ',' ORDER BY v.vei_ds_placa) FROM "
                  "cte_veiculo c JOIN veiculo v ON v.vei_cd_veiculo = c.ctv_cd_veiculo WHERE c.ctv_cd_cte = " + sete),
            "ABC-1234:S,DEF-5678:N");
  EXPECT_EQ(Valor("SELECT string_agg(v.vei_ds_placa || ':' || c.ctv_fl_principal, ',') FROM cte_veiculo c JOIN "
                  "veiculo v ON v.vei_cd_veiculo = c.ctv_cd_veiculo WHERE c.ctv_cd_cte = " + tres),
            "ABC-1234:S");
  // The recipient unknown by its CPF registered as an individual, the carrier as the receiver.
  EXPECT_EQ(Valor("SELECT p.pes_ds_nome || '/' || p.pes_fl_tipopessoa || '/' || f.pfi_ds_cpf FROM cte c JOIN pessoa p "
                  "ON p.pes_cd_pessoa = c.cte_cd_dest JOIN pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
                  "WHERE c.cte_cd_cte = " + tres),
            "JOAO DA SILVA/F/123.456.789-09");
  EXPECT_EQ(Valor("SELECT j.pju_ds_cnpj FROM cte c JOIN pessoa_juridica j ON j.pju_cd_pessoa = c.cte_cd_receb "
                  "WHERE c.cte_cd_cte = " + tres),
            "11.222.333/0001-81");
}

// A sender or a vehicle (main or trailer) the registers do not hold refuses the whole file with the
// warning naming it, before any CT-e is inserted or any recipient registered: the first
// pre-document is sound and its new recipient is not registered either.
TEST_F(CTeDoEDITest, AnUnregisteredSenderOrVehicleRefusesTheFileAndWritesNothing) {
  const std::string boa =
      LinhaDoArquivo(NFe{1, k1, "ABC1234", "", "1000", "1000", "1000", "04252011000110", "12345678909", "JOAO"});
  const struct {
    std::string linha, aviso;
  } casos[] = {
      {LinhaDoArquivo(NFe{2, k2, "ABC1234", "", "1000", "1000", "1000", "99888777000166"}),
       "Remetente com CNPJ: 99.888.777/0001-66 não cadastrado. Cadastre-o para continuar!"},
      {LinhaDoArquivo(NFe{2, k2, "QWE9876", "", "1000", "1000", "1000"}),
       "Veículo com Placa: QWE9876 não cadastrado. Cadastre-o para continuar!"},
      {LinhaDoArquivo(NFe{1, k2, "ABC1234", "QWE9876", "1000", "1000", "1000"}),
       "Veículo com Placa: QWE9876 não cadastrado. Cadastre-o para continuar!"},
  };
  const std::string pessoas = Pessoas();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aviso);
    try {
      InsereCTeEDI(LeArquivoEDI(boa + c.linha), padroes_);
      ADD_FAILURE() << "imported";
    } catch (const RecusaEDI& e) {
      EXPECT_EQ(e.Mensagem(), c.aviso);
    }
    EXPECT_EQ(CTes(), "0");
    EXPECT_EQ(Pessoas(), pessoas);
  }
}

// A recipient the person register refuses (a new CPF with no name) refuses the file naming it, and no
// CT-e is written: before, the CT-e went in with no recipient and the import ended as if all was well.
TEST_F(CTeDoEDITest, ARecipientTheRegisterRefusesStopsTheFileBeforeAnyCTe) {
  const std::string texto =
      LinhaDoArquivo(NFe{1, k1, "ABC1234", "", "1000", "1000", "1000", "04252011000110", "12345678909", ""});
  try {
    InsereCTeEDI(LeArquivoEDI(texto), padroes_);
    ADD_FAILURE() << "imported";
  } catch (const RecusaEDI& e) {
    EXPECT_EQ(e.Mensagem().rfind("Destinatário com CPF: 123.456.789-09 não pôde ser cadastrado", 0), 0u) << e.Mensagem();
  }
  EXPECT_EQ(CTes(), "0");
}

// The recipient's CEP is eight digits (the layout's column 40) and its city's IBGE code seven (column 31): ten
// digits of CEP, or the city 4298517604, refuse the file naming the field, and no CT-e is written. The CEP went
// through a double into an int, which is undefined past its range (4321098765); the city was cut to an int:
// 4298517604 is 3550308 + 2^32, and the recipient was taken to live in São Paulo.
TEST_F(CTeDoEDITest, ACepOrACityPastItsFieldRefusesTheFileNamingIt) {
  const struct {
    const char* de;
    const char* para;
    const char* recusa;
  } casos[] = {
      {"|01001-000|", "|4321098765|", "O campo CEP tem o valor \"4321098765\", que não é um número inteiro entre 0 e 99999999."},
      {"|3550308|SP|", "|4298517604|SP|",
       "O campo cMun tem o valor \"4298517604\", que não é um número inteiro entre 0 e 9999999."},
  };
  for (const auto& c : casos) {
    std::string texto = LinhaDoArquivo(NFe{1, k1, "ABC1234", "", "1000", "1000", "1000"});
    const std::size_t p = texto.find(c.de);
    ASSERT_NE(p, std::string::npos) << c.de;
    texto.replace(p, std::strlen(c.de), c.para);
    try {
      InsereCTeEDI(LeArquivoEDI(texto), padroes_);
      ADD_FAILURE() << c.para << ": imported";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.recusa);
    }
    EXPECT_EQ(CTes(), "0");
  }
}


// A file of many pre-documents is one batch of the server, one transaction, and each of its lines
// goes through the CT-e's triggers with the plans made at its first line. Made right after "cte"
// was vacuumed and its figures taken (a test database's few CT-e: a table the planner costs as read
// whole more cheaply than by its index), the triggers' plans read every CT-e written so far for each
// line; by their keys they read none. PostgreSQL's own check of each line's foreign key still plans
// with the figures and may read them whole, one check a line (five a CT-e): that share is all the
// batch may read. The rows read whole are the server's statistics, taken once its session has
// reported the batch's lines.
TEST_F(CTeDoEDITest, AFileOfManyPreDocumentsReadsNoCTeWholePerLine) {
  const auto lidas = [&] {
    return qvtest::ownerSql(*env_, "SELECT pg_stat_clear_snapshot(); SELECT coalesce(s.seq_tup_read, 0), "
                                   "(SELECT n_tup_ins FROM pg_stat_user_tables WHERE relid = 'public.cte_nfe'::regclass) "
                                   "FROM pg_stat_user_tables s WHERE s.relid = 'public.cte'::regclass");
  };
  qvtest::ownerSql(*env_, "VACUUM (ANALYZE) public.cte");
  const auto antes = lidas().at(0);
  constexpr int kCTes = 300;
  std::string texto;
  for (int pre = 1; pre <= kCTes; ++pre)
    for (int n = 0; n < 2; ++n) {
      char chave[64];
      std::snprintf(chave, sizeof chave, "3526120425201100011055001%09d%010d", pre * 2 + n, pre);
      texto += LinhaDoArquivo(NFe{pre, chave, "ABC1234", n ? "DEF5678" : "", "150000", "500000", "150000"});
    }
  InsereCTeEDI(LeArquivoEDI(texto), padroes_);
  std::vector<std::string> depois;
  for (int i = 0; i < 300; ++i) {
    depois = lidas().at(0);
    if (std::stoll(depois[1]) >= std::stoll(antes[1]) + 2 * kCTes) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_GE(std::stoll(depois[1]), std::stoll(antes[1]) + 2 * kCTes) << "the server never reported the batch's lines";
  // Beside the batch, the other tests' own reads of their few CT-e.
  constexpr long long kChecagens = 5LL * kCTes * (kCTes + 1) / 2;
  EXPECT_LT(std::stoll(depois[0]) - std::stoll(antes[0]), kChecagens + 20 * kCTes);
  EXPECT_EQ(CTes(), std::to_string(kCTes));
}

}  // namespace
}  // namespace qv::cte
