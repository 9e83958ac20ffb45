// The loader of the national tables: files refused whole at their faulty line, the SPED's layout, and
// loads on the real database, into copies of the tables (so the other tests keep the shipped ones):
// a newer CFOP file with one code added and one removed, its versions, the code left on what carries
// it; and the window's action through the server, its right and its refusals.
#include "platform/data/Base64.h"
#include "platform/text/Arquivo.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/tabelas/TabelasOficiais.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qvserver::tabelas::ArquivoRecusado;
using qvserver::tabelas::Le;
using nlohmann::json;

// The line a refusal names and its text; 0 and "" when the file was taken.
std::pair<std::size_t, std::string> Recusa(const char* tabela, const std::string& conteudo, const char* arquivo = "x.csv") {
  try {
    Le(tabela, arquivo, conteudo);
    return {0, ""};
  } catch (const ArquivoRecusado& e) {
    return {e.linha, e.what()};
  }
}

// The official tables' headers, as published on 12 December 2025.
constexpr const char* kCabecalhoCst =
    "CST-IBS/CBS;Descrição CST-IBS/CBS;ind_gIBSCBS;ind_gIBSCBSMono;ind_gRed;ind_gDif;ind_gTransfCred;"
    "ind_ gCredPresIBSZFM;ind_gAjusteCompet;ind_RedutorBC\n";
constexpr const char* kCabecalhoClassificacao =
    "CST-IBS/CBS;Descrição CST-IBS/CBS;cClassTrib;Nome cClassTrib;Descrição cClassTrib;LC 214/25;Tipo de Alíquota;"
    "pRedIBS;pRedCBS;ind_gTribRegular;ind_gCredPresOper;ind_gMonoPadrao;ind_gMonoReten;ind_gMonoRet;ind_gMonoDif;"
    "ind_gEstornoCred;dIniVig;dFimVig;indNFeABI;indNFe;indNFCe;indCTe;indCTeOS;indBPe;indBPeTA;indBPeTM;indNF3e;indNFSe;"
    "indNFSe Via;indNFCom;indNFAg;indNFGas;indDERE;ANEXO\n";
constexpr const char* kCabecalhoCredito =
    "cCredPres;Descrição;LC 214/2025;Apropria via NF?;Apropria via evento?;ind_DeduzCredPres;ind_gCBSCredPres;"
    "ind_gIBSCredPres;Alíquota CBS;Alíquota IBS;pAliqCredPresCBS;pAliqCredPresIBS;cClass nota referenciada;dIniVig;"
    "dFimVig;dIniVigCBS;dFimVigCBS;dIniVigIBS;dFimVigIBS\n";

// A classification's file of one row in the official layout: NF-e and NFC-e, Annex VII.
std::string Classificacao(const char* codigo, const char* cst, const char* reducao, const char* inicio) {
  return std::string(kCabecalhoClassificacao) + cst + ";Alíquota reduzida;" + codigo + ";Alimentos;Alimentos do Anexo VII;" +
         "Art. 135;Padrão;" + reducao + ";60;0;0;0;0;0;0;0;" + inicio + ";;0;1;1;0;0;0;0;0;0;0;0;0;0;0;0;7\n";
}

TEST(TabelasOficiais, AFileWithAFaultIsRefusedWholeNamingItsLine) {
  struct Caso {
    const char* tabela;
    std::string arquivo;
    std::size_t linha;
    const char* texto;
  } casos[] = {
      {"CFOP", "cfop;descricao\n1101;Compra\n1102;Compra para comercialização\n4101;Nada\n", 4, "não é um código"},
      {"CFOP", "cfop;descricao\n1101;Compra\n\n1101;De novo\n", 4, "já veio na linha 2"},
      {"CFOP", "cfop;descricao\r\n1101;Compra\r\n5102;\r\n", 3, "a descrição em branco"},
      {"CFOP", "codigo;texto\n1101;Compra\n", 1, "o cabeçalho deve trazer as colunas CFOP;Descrição"},
      {"CFOP", "cfop;descricao\n1101;\"Compra; aberta\n5102;Venda\n", 2, "aspas abertas"},
      {"CFOP", "cfop;descricao\n", 0, "nenhum registro"},
      {"CFOP", "", 0, "vazio"},
      {"CFOP", std::string("cfop;descricao\n1101;Com\0pra\n", 28), 0, "não é um texto"},
      {"CST", "tributo;cst;descricao;uso\nICMS;00;Tributada;all\nISS;01;Outro;all\n", 3, "não é ICMS, CSOSN, IPI, PIS nem COFINS"},
      {"CST", "tributo;cst;descricao;uso\nCSOSN;10;Tributada;all\n", 2, "deve ter 3 dígitos"},
      {"CST", "tributo;cst;descricao;uso\nPIS;01;Tributável;saida\n", 2, "não é in, out nem all"},
      {"NCM", "ncm;ex;descricao\n0101210;;Cavalos\n", 2, "o NCM \"0101210\" deve ter 8 dígitos"},
      {"NBS", "nbs;descricao\n1.0101.1000;Construção\n", 2, "a forma 9.9999.99.99"},
      {"CNAE", "codigo;descricao;pai\nA;AGRICULTURA;\n0111-301;Cultivo de arroz;01.11-3\n", 3, "não é de seção"},
      {"CEST", "cest;segmento;item;descricao;ncms\n0100100;01;1.0;Catalisadores;3815.12\n", 2, "do CEST 0100100 não tem de 2 a 8"},
      {"CEST", "cest;segmento;item;descricao;ncms\n1709600;16;96.0;Café torrado e moído;901\n", 2, "falta o zero à esquerda"},
      {"PAIS", "bacen;iso;nome\n2496;us;Estados Unidos\n", 2, "não tem duas letras maiúsculas"},
      {"NATUREZARECEITA", "tabela;cst;codigo;descricao;ncms\n4.3.10;\"02;01\";101;Gasolinas;\n", 2, "de 02 a 09"},
      {"AJUSTEAPURACAO", "|SP000001|Outros débitos|01012009||\n|SP00001|Curto|01012009||\n", 2, "a sigla do estado e 6"},
      {"AJUSTEAPURACAO", "|SP000001|Outros débitos|01012009|31132020|\n", 1, "não existe"},
      {"NATUREZARECEITA", "101|Gasolinas|27101259||01012009||\n", 0, "de qual tabela da natureza da receita"},
      {"BANDEIRATEF", "codigo;descricao\n01;Visa\nAB;Outra\n", 3, "deve ser um número"},
      {"CSTIBSCBS", std::string(kCabecalhoCst) + "000;Tributação integral;1;0;0;0;0;0;0;0\n200;Alíquota reduzida;1;0;A;0;0;0;0;0\n",
       3, "o ind_gRed \"A\" não é 1 nem 0"},
      {"CSTIBSCBS", "cst;descricao;tributacao;reducao\n000;Tributação integral;1;0\n", 1,
       "o cabeçalho deve trazer as colunas CST-IBS/CBS;Descrição CST-IBS/CBS;ind_gIBSCBS"},
      {"CCLASSTRIB", Classificacao("200034", "000", "60", "2026-01-01"), 2, "o cClassTrib 200034 é do CST 200, não do CST 000"},
      {"CCLASSTRIB", Classificacao("200034", "200", "160", "2026-01-01"), 2, "o pRedIBS \"160\" não é um percentual de 0 a 100"},
      {"CCLASSTRIB", Classificacao("200034", "200", "60", "2026-13-01"), 2, "o dIniVig \"2026-13-01\" não é uma data"},
      {"CCREDPRES", std::string(kCabecalhoCredito) + "1;Produtor rural;Art. 168;1;1;X;1;1;;;;;410014;2025-06-23;;;;;\n", 2,
       "o ind_DeduzCredPres \"X\" não é 1 nem 0"},
      {"ALIQUOTAIBSCBS", "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;;;2027-01-01;2027-12-31;8.5;Resolução\nCBS;;;2027-06-01;;8.6;Outra\n",
       3, "o período de 2027-06-01 encontra o da linha 2 (CBS)"},
      {"ALIQUOTAIBSCBS", "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;;;2027-01-01;2027-12-31;8.5;\n", 2,
       "o ato que fixa a alíquota em branco"},
      {"ALIQUOTAIBSCBS", "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;SP;;2027-01-01;;8.5;Resolução\n", 2,
       "a CBS é federal"},
      {"ALIQUOTAIBSCBS", "tributo;uf;municipio;inicio;fim;aliquota;ato\nIS;;;2027-01-01;;8.5;Lei\n", 2,
       "não é CBS, IBSUF nem IBSMUN"},
      {"ALIQUOTAIBSCBS", "tributo;uf;municipio;inicio;fim;aliquota;ato\nIBSUF;SP;;31/12/2029;01/01/2029;1;Lei\n", 2,
       "o fim 2029-01-01 vem antes do início 2029-12-31"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + ": " + c.arquivo);
    const auto [linha, texto] = Recusa(c.tabela, c.arquivo);
    EXPECT_EQ(linha, c.linha);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    if (c.linha > 0) EXPECT_EQ(texto.rfind("Linha " + std::to_string(c.linha) + ": ", 0), 0u) << texto;
  }
  EXPECT_THROW(Le("NADA", "x.csv", "a;b\n"), std::invalid_argument);
}

// The CFOP's columns the annex does not give, from its code (first digit: way and place; the group:
// goods or not) and its wording.
TEST(TabelasOficiais, ACfopsKindDestinationAndStockComeFromItsCode) {
  const auto lida = Le("CFOP", "cfop.csv",
                       "cfop;descricao\n"
                       "2403;Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária\n"
                       "7102;Venda de mercadoria adquirida ou recebida de terceiros\n"
                       "5929;Lançamento efetuado em decorrência de emissão de documento fiscal\n"
                       "1253;Compra de energia elétrica por estabelecimento industrial\n"
                       "6202;Devolução de compra para comercialização\n"
                       "1556;Compra de material para uso ou consumo\n"
                       "5551;Venda de bem do ativo imobilizado\n"
                       "5933;Prestação de serviço tributado pelo ISSQN\n");
  const auto linhas = json::parse(lida.alvos)[0]["linhas"];
  ASSERT_EQ(linhas.size(), 8u);
  std::string visto;
  for (const auto& l : linhas)
    visto += l["cfo_ds_cfop"].get<std::string>() + " " + l["cfo_fl_tipo"].get<std::string>() +
             std::to_string(l["cfo_cd_iddest"].get<int>()) + l["cfo_fl_movimenta_estoque"].get<std::string>() +
             l["cfo_fl_tipooperacao"].get<std::string>() + "; ";
  EXPECT_EQ(visto, "2.403 E2SN; 7.102 S3SN; 5.929 S1NN; 1.253 E1NN; 6.202 S2SD; 1.556 E1SU; 5.551 S1NN; 5.933 S1NN; ");
  EXPECT_EQ(linhas[0]["cfo_cd_cfop"], 2403);
}

// The SPED's table files: `|` around the fields, a first line of the table's name and version, the
// validity's dates last (ddmmaaaa), in the code page of the SPED's programs; a code's end date is its
// own, and nothing leaves force for being absent.
TEST(TabelasOficiais, TheSpedsLayoutCarriesItsOwnDatesAndCodePage) {
  const std::string texto = "|5.1.1|Tabela de C\xf3" "digos de Ajustes da Apura\xe7\xe3o do ICMS - SP|1.02|\r\n"
                            "|SP000001|Estorno de cr\xe9" "dito|01012009||\r\n"
                            "|SP000002|Outros d\xe9" "bitos \xe0 vista|01012009|31122019|\r\n";
  const auto lida = Le("AJUSTEAPURACAO", "5.1.1-SP.txt", texto);
  EXPECT_EQ(lida.registros, 2u);
  const auto alvo = json::parse(lida.alvos)[0];
  EXPECT_FALSE(alvo["retira"].get<bool>());
  EXPECT_EQ(alvo["escopo"]["coluna"], "aap_ds_codigo");
  ASSERT_EQ(alvo["linhas"].size(), 2u);
  EXPECT_TRUE(alvo["linhas"][0]["aap_dt_fim_vigencia"].is_null());
  EXPECT_EQ(alvo["linhas"][1]["aap_dt_fim_vigencia"], "2019-12-31");
  EXPECT_EQ(alvo["linhas"][1]["aap_ds_descricao"], "Outros débitos à vista");
  EXPECT_EQ(lida.digest, qv::text::Sha256Hex(texto));

  // A nature of revenue's table says which it is in its name: 4.3.13 goes with CST 06 alone.
  const auto natureza = json::parse(Le("NATUREZARECEITA", "Tabela 4.3.13.txt", "101|Adubos|3101||01012009||\n").alvos);
  EXPECT_EQ(natureza[0]["linhas"][0]["nre_cd_natureza_receita"], 6101);
  // PIS's own table: 01 to 49 and 99 exits, 50 to 98 entries, keyed by their place.
  const auto pis = json::parse(Le("CSTPIS", "4.3.3.txt", "01|Tributável|01012009||\n50|Crédito|01012009||\n").alvos);
  EXPECT_EQ(pis[0]["linhas"][1]["cpi_fl_entrada_saida"], "E");
  EXPECT_EQ(pis[0]["linhas"][1]["cpi_cd_cstpis"], 2);
}

// ---- loads on the database, into copies of the tables ----

class CargaNoBanco : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    prefixo_ = "sigilo." + qvtest::uniqueName("teste_tabela");
    for (const auto& [de, para] : std::initializer_list<std::pair<const char*, const char*>>{
             {"auxiliares.cfop", "cfop"},
             {"auxiliares.aliquota_ibscbs", "aliquota"},
             {"auxiliares.versao_auxiliares", "versao"},
             {"public.versaoauxiliares_empresa", "versao_empresa"},
             {"sigilo.carga_tabela_oficial", "carga"}}) {
      const std::string copia = prefixo_ + "_" + para;
      qvtest::ownerSql(*env_, "CREATE TABLE " + copia + " (LIKE " + de + " INCLUDING DEFAULTS INCLUDING CONSTRAINTS)");
      para_[de] = copia;
    }
    // A company's version row takes its key from its network's keys, by the table's trigger, which a
    // copy does not carry: the copy numbers its own.
    qvtest::ownerSql(*env_, "ALTER TABLE " + para_["public.versaoauxiliares_empresa"] +
                                " ALTER COLUMN vae_cd_vae DROP DEFAULT, ALTER COLUMN vae_cd_vae ADD GENERATED BY DEFAULT AS IDENTITY");
    // The CFOPs the program ships, and the versions as they stand.
    // (Tests add CFOPs of their own above key 700,000: not the program's.)
    qvtest::ownerSql(*env_, "INSERT INTO " + para_["auxiliares.cfop"] + " SELECT * FROM auxiliares.cfop WHERE cfo_cd_cfop < 10000");
    qvtest::ownerSql(*env_, "INSERT INTO " + para_["auxiliares.versao_auxiliares"] + " SELECT * FROM auxiliares.versao_auxiliares");
    qvtest::ownerSql(*env_, "INSERT INTO " + para_["auxiliares.aliquota_ibscbs"] +
                                " SELECT * FROM auxiliares.aliquota_ibscbs WHERE aib_dt_inicio < '2027-01-01' OR aib_ds_tributo <> 'CBS'");
    qvtest::ownerSql(*env_, "INSERT INTO " + para_["public.versaoauxiliares_empresa"] +
                                " SELECT * FROM public.versaoauxiliares_empresa WHERE vae_cd_empresa = 1");
    dono_ = std::make_unique<qvserver::Database>(env_->pgDsn, qvserver::DatabaseLimits{});
  }
  void TearDown() override {
    for (const auto& [de, copia] : para_) qvtest::ownerSql(*env_, "DROP TABLE IF EXISTS " + copia);
  }
  std::string Um(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? "(nada)" : l[0][0];
  }
  std::string Versao() { return Um("SELECT vxa_cd_cfop FROM " + para_["auxiliares.versao_auxiliares"]); }
  // A company without its row reads version 0, as the program's CFOP list does.
  std::string VersaoEmpresa() {
    return Um("SELECT coalesce((SELECT vae_cd_cfop FROM " + para_["public.versaoauxiliares_empresa"] +
              " WHERE vae_cd_empresa = 1 ORDER BY 1 LIMIT 1), 0)");
  }
  qvserver::tabelas::Resultado Carrega(const std::string& texto) {
    return qvserver::tabelas::Carrega(*dono_, Le("CFOP", "cfop-nova.csv", texto), qvserver::tabelas::Origem::Comando, 0, 0,
                                      para_);
  }
  // The shipped CFOP file without 5.949 and with a code of a newer annex.
  static std::string Nova(const std::string& acrescimo, const char* tira = "5949;") {
    std::string arquivo = *qv::text::LeArquivo(QV_PROJETO "/data/cfop.csv");
    const auto i = arquivo.find(std::string("\n") + tira);
    if (i != std::string::npos) arquivo.erase(i + 1, arquivo.find('\n', i + 1) - i);
    return arquivo + acrescimo;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::string prefixo_;
  qvserver::tabelas::Redirecao para_;
  std::unique_ptr<qvserver::Database> dono_;
};

TEST_F(CargaNoBanco, ANewerCfopFileAddsOneRetiresOneAndMovesEveryVersionOn) {
  const std::string antes = Versao(), antesEmpresa = VersaoEmpresa();
  const std::string chave = Um("SELECT cfo_cd_cfop FROM " + para_["auxiliares.cfop"] + " WHERE cfo_ds_cfop = '5.949'");
  const auto r = Carrega(Nova("5999;Saída de teste de uma tabela mais nova\n"));
  ASSERT_EQ(r.alvos.size(), 1u);
  EXPECT_EQ(r.alvos[0].incluidas, 1);
  EXPECT_EQ(r.alvos[0].alteradas, 0);
  EXPECT_EQ(r.alvos[0].retiradas, 1);
  EXPECT_EQ(std::stoi(Versao()), std::stoi(antes) + 1);
  EXPECT_EQ(std::stoi(VersaoEmpresa()), std::stoi(antesEmpresa) + 1);
  // The new code is offered, keyed by its number, its columns from its code.
  EXPECT_EQ(Um("SELECT cfo_cd_cfop || ' ' || cfo_fl_tipo || cfo_cd_iddest || cfo_fl_movimenta_estoque || ' ' || "
               "coalesce(cfo_dt_fim_vigencia::text, 'vigente') FROM " + para_["auxiliares.cfop"] + " WHERE cfo_ds_cfop = '5.999'"),
            "5999 S1S vigente");
  // The removed one keeps its row and key (the notes that carry it still find it), out of force since
  // yesterday.
  EXPECT_EQ(Um("SELECT cfo_cd_cfop || ' ' || (cfo_dt_fim_vigencia = current_date - 1) FROM " + para_["auxiliares.cfop"] +
               " WHERE cfo_ds_cfop = '5.949'"),
            chave + " true");
  EXPECT_EQ(Um("SELECT cto_fl_origem || ' ' || cto_nr_lidas || ' ' || cto_nr_incluidas || cto_nr_alteradas || cto_nr_retiradas "
               "FROM " + para_["sigilo.carga_tabela_oficial"]),
            "comando 619 101");

  // The same file again changes nothing, and moves no workstation to fetch it again.
  const auto igual = Carrega(Nova("5999;Saída de teste de uma tabela mais nova\n"));
  EXPECT_EQ(igual.alvos[0].incluidas + igual.alvos[0].alteradas + igual.alvos[0].retiradas, 0);
  EXPECT_EQ(std::stoi(Versao()), std::stoi(antes) + 1);

  // A later file that has the code again puts it back in force, on its old row.
  const auto volta = Carrega(Nova("", "nenhum;"));
  EXPECT_EQ(volta.alvos[0].alteradas, 1);
  EXPECT_EQ(volta.alvos[0].retiradas, 1);  // 5.999
  EXPECT_EQ(Um("SELECT cfo_cd_cfop || ' ' || coalesce(cfo_dt_fim_vigencia::text, 'vigente') FROM " + para_["auxiliares.cfop"] +
               " WHERE cfo_ds_cfop = '5.949'"),
            chave + " vigente");
}

TEST_F(CargaNoBanco, AFileThatWouldRetireMostOfTheTableIsRefusedAndNothingChanges) {
  const std::string antes = Versao();
  const std::string contagem = "SELECT count(*) FILTER (WHERE cfo_dt_fim_vigencia IS NULL) || '/' || count(*) FROM " +
                               para_["auxiliares.cfop"];
  const std::string linhas = Um(contagem);
  try {
    Carrega("cfop;descricao\n1101;Compra para industrialização\n5102;Venda de mercadoria\n");
    ADD_FAILURE() << "a file of two CFOPs was taken for the whole table";
  } catch (const qvserver::StatementError& e) {
    EXPECT_EQ(e.sqlState, "QV422");
    EXPECT_NE(std::string(e.what()).find("confira se ele traz a tabela inteira; nada foi carregado"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Um(contagem), linhas);
  EXPECT_EQ(Versao(), antes);
  EXPECT_EQ(Um("SELECT count(*) FROM " + para_["sigilo.carga_tabela_oficial"]), "0");
}

// The program's own copy loads once per content, and never over a table an installation loaded.
TEST_F(CargaNoBanco, TheProgramsCopyGivesWayToAnInstallationsFile) {
  const std::string programa = *qv::text::LeArquivo(QV_PROJETO "/data/cfop.csv");
  auto copia = [&] {
    return qvserver::tabelas::Carrega(*dono_, Le("CFOP", "data/cfop.csv", programa), qvserver::tabelas::Origem::Programa, 0,
                                      0, para_);
  };
  EXPECT_TRUE(copia().feita);
  EXPECT_FALSE(copia().feita) << "the same content twice";
  Carrega(Nova("5999;Saída de teste de uma tabela mais nova\n"));
  EXPECT_FALSE(copia().feita) << "over the installation's own file";
  EXPECT_EQ(Um("SELECT coalesce(cfo_dt_fim_vigencia::text, 'vigente') FROM " + para_["auxiliares.cfop"] +
               " WHERE cfo_ds_cfop = '5.999'"),
            "vigente");
}

// The rates of the IBS and the CBS add up: an act's file brings its year's rate and takes none of the
// others out of force; the same file again with another figure changes that row alone.
TEST_F(CargaNoBanco, ARatesFileAddsItsYearAndKeepsTheOthers) {
  const std::string antes = Um("SELECT count(*) FROM " + para_["auxiliares.aliquota_ibscbs"]);
  const std::string versao = Um("SELECT vxa_cd_aliquotaibscbs FROM " + para_["auxiliares.versao_auxiliares"]);
  const auto carrega = [&](const std::string& aliquota) {
    return qvserver::tabelas::Carrega(
        *dono_,
        Le("ALIQUOTAIBSCBS", "cbs-2027.csv",
           "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;;;01/01/2027;31/12/2027;" + aliquota + ";Resolução de teste\n"),
        qvserver::tabelas::Origem::Janela, 0, 0, para_);
  };
  const auto r = carrega("8,8");
  ASSERT_EQ(r.alvos.size(), 1u);
  EXPECT_EQ(r.alvos[0].incluidas, 1);
  EXPECT_EQ(r.alvos[0].retiradas, 0);
  EXPECT_EQ(std::stoll(Um("SELECT count(*) FROM " + para_["auxiliares.aliquota_ibscbs"])), std::stoll(antes) + 1);
  EXPECT_EQ(Um("SELECT aib_pc_aliquota || ' ' || aib_dt_fim || ' ' || aib_ds_ato FROM " + para_["auxiliares.aliquota_ibscbs"] +
               " WHERE aib_ds_tributo = 'CBS' AND aib_dt_inicio = '2027-01-01'"),
            "8.8 2027-12-31 Resolução de teste");
  EXPECT_EQ(Um("SELECT aib_pc_aliquota FROM " + para_["auxiliares.aliquota_ibscbs"] +
               " WHERE aib_ds_tributo = 'CBS' AND aib_dt_inicio = '2026-01-01'"),
            "0.9") << "the 2026 rate stays";
  EXPECT_GT(std::stoll(Um("SELECT vxa_cd_aliquotaibscbs FROM " + para_["auxiliares.versao_auxiliares"])),
            std::stoll(versao.empty() || versao == "(nada)" ? "0" : versao));
  const auto outra = carrega("8.9");
  EXPECT_EQ(outra.alvos[0].alteradas, 1);
  EXPECT_EQ(outra.alvos[0].incluidas + outra.alvos[0].retiradas, 0);
}

// A real installation (no development seed) holds the rates the program ships: the CBS's reference rate
// of 2027 is a row naming the act still to fix it (Lei Complementar 214/2025, art. 349: the Senate's
// resolution of each year). Its operator is told so for today, and from October on for next year too
// (the CBS of 2028); not in 2026, whose rates the law fixes. Once the act's file is loaded, nothing is
// missing for 2027.
TEST_F(CargaNoBanco, ARealInstallationIsToldOfTheRatesNoActFixedYet) {
  using qvserver::tabelas::AliquotasQueFaltam;
  const std::string programa(qvserver::tabelas::Embutida("aliquotas-ibscbs.csv"));
  ASSERT_TRUE(qvserver::tabelas::Carrega(*dono_, Le("ALIQUOTAIBSCBS", "data/aliquotas-ibscbs.csv", programa),
                                         qvserver::tabelas::Origem::Programa, 0, 0, para_)
                  .feita);
  const std::string senado =
      "falta o ato que a fixa, Resolução do Senado Federal que fixa a alíquota de referência da CBS de ";
  const std::string onde =
      " (Lei Complementar nº 214/2025, art. 349). As notas de 2027 que a levam não são enviadas até que o operador da "
      "instalação a carregue em Utilitários › Tabelas Oficiais, tabela ALIQUOTAIBSCBS, ou com o comando quorvane-server "
      "carrega-tabela ALIQUOTAIBSCBS ARQUIVO.";
  EXPECT_EQ(AliquotasQueFaltam(*dono_, "2027-01-04", para_),
            std::vector<std::string>{"Não há alíquota da CBS para 2027 (vigente em 04/01/2027): " + senado + "2027" + onde});
  const auto novembro = AliquotasQueFaltam(*dono_, "2027-11-10", para_);
  ASSERT_EQ(novembro.size(), 2u);
  EXPECT_EQ(novembro[1].rfind("Não há alíquota da CBS para 2028 (a partir de 01/01/2028): " + senado + "2028", 0), 0u)
      << novembro[1];
  EXPECT_TRUE(AliquotasQueFaltam(*dono_, "2026-06-01", para_).empty());
  // A year no row reaches says so without an act.
  EXPECT_EQ(AliquotasQueFaltam(*dono_, "2029-03-01", para_).size(), 3u);
  EXPECT_NE(AliquotasQueFaltam(*dono_, "2029-03-01", para_)[0].find("nenhum ato a fixa nesta tabela"), std::string::npos);

  qvserver::tabelas::Carrega(*dono_,
                             Le("ALIQUOTAIBSCBS", "cbs-2027.csv",
                                "tributo;uf;municipio;inicio;fim;aliquota;ato\nCBS;;;2027-01-01;2027-12-31;8,8;Resolução de teste\n"),
                             qvserver::tabelas::Origem::Janela, 0, 0, para_);
  EXPECT_TRUE(AliquotasQueFaltam(*dono_, "2027-01-04", para_).empty());
}

// ---- the window's action ----

std::string Base64(const std::string& s) { return qv::data::base64::Encode(s); }

TEST(TabelasOficiaisServidor, TheWindowsLoadTakesALoggedUserWithTheRightAndRefusesAFileNamingItsLine) {
  QV_REQUIRE_SERVER(env);
  qvtest::ServerClient anonimo(*env);
  anonimo.session.clear();  // the test client comes logged in as the development user
  const auto anon = anonimo.post("tabelas/carga", json{{"tabela", "CFOP"}, {"conteudo", Base64("x")}}.dump());
  EXPECT_EQ(anon.status, 403) << anon.body.dump();

  // A user of another company, of a network other than the one that operates the installation.
  const std::int64_t empresa = qvtest::uniqueNumber();
  qvtest::ServerClient outro(*env);
  outro.session = qvtest::sessionOfCompany(*env, empresa, empresa);
  ASSERT_FALSE(outro.session.empty());
  const auto semDireito =
      outro.post("tabelas/carga", json{{"tabela", "CFOP"}, {"arquivo", "cfop.csv"}, {"conteudo", Base64("cfop;descricao\n")}}.dump());
  EXPECT_EQ(semDireito.status, 403);
  EXPECT_NE(semDireito.body.value("erro", "").find("só a rede que opera a instalação"), std::string::npos) << semDireito.body.dump();
  const auto lista = outro.post("tabelas/lista", "{}");
  ASSERT_EQ(lista.status, 200);
  EXPECT_FALSE(lista.body["pode_carregar"].get<bool>());

  // The development administrator holds it: a bad line is refused with its number and nothing
  // changes. The file the program ships changes nothing either (NBS: no test writes its own codes
  // there, which a whole table's file would take out of force).
  qvtest::ServerClient admin(*env);
  const std::string versao = qvtest::ownerSql(*env, "SELECT vxa_cd_cfop || '/' || vxa_cd_nbs FROM auxiliares.versao_auxiliares")[0][0];
  const auto ruim = admin.post(
      "tabelas/carga",
      json{{"tabela", "CFOP"}, {"arquivo", "cfop.csv"}, {"conteudo", Base64("cfop;descricao\n1101;Compra\n11O2;Compra\n")}}.dump());
  EXPECT_EQ(ruim.status, 422);
  EXPECT_EQ(ruim.body.value("linha", 0), 3);
  EXPECT_EQ(ruim.body.value("erro", "").rfind("Linha 3: o CFOP \"11O2\"", 0), 0u) << ruim.body.dump();
  const auto igual = admin.post(
      "tabelas/carga",
      json{{"tabela", "NBS"}, {"arquivo", "nbs.csv"}, {"conteudo", Base64(*qv::text::LeArquivo(QV_PROJETO "/data/nbs.csv"))}}
          .dump());
  ASSERT_EQ(igual.status, 200) << igual.body.dump();
  EXPECT_EQ(igual.body["lidas"], 893);
  ASSERT_EQ(igual.body["alvos"].size(), 1u);
  EXPECT_EQ(igual.body["alvos"][0]["incluidas"].get<int>() + igual.body["alvos"][0]["alteradas"].get<int>() +
                igual.body["alvos"][0]["retiradas"].get<int>(),
            0);
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT vxa_cd_cfop || '/' || vxa_cd_nbs FROM auxiliares.versao_auxiliares")[0][0], versao);
  const auto tabelas = admin.post("tabelas/lista", "{}");
  ASSERT_EQ(tabelas.status, 200);
  EXPECT_TRUE(tabelas.body["pode_carregar"].get<bool>());
  std::string nbs;
  for (const auto& t : tabelas.body["tabelas"])
    if (t["nome"] == "NBS" && t["programa"].get<bool>() && t["ultima"].is_object())
      nbs = t["ultima"]["origem"].get<std::string>() + " " + t["ultima"]["arquivo"].get<std::string>();
  EXPECT_EQ(nbs, "janela nbs.csv");
}

// The installation's command: the same loader on the owner's database, its outcome in the user's words
// and in its exit code.
TEST(TabelasOficiaisServidor, TheServersCommandLoadsAFileOrRefusesItNamingItsLine) {
  QV_REQUIRE_SERVER(env);
  const std::filesystem::path pasta = std::filesystem::temp_directory_path() / qvtest::uniqueName("carrega_tabela");
  std::filesystem::create_directories(pasta);
  // The installation's settings file, as the server reads it.
  std::ofstream(pasta / "servidor.json")
      << json{{"database", env->pgDsn},
              {"database_sql", env->sqlDsn},
              {"database_login", env->loginDsn},
              {"auth", {{"user", "teste"}, {"password_hash", qv::text::hashPassword("segredo", 1000)}}}}
             .dump();
  std::ofstream(pasta / "cfop.csv") << "cfop;descricao\n1101;Compra\n1101;De novo\n";
  const auto roda = [&](const std::string& argumentos) {
    const std::string comando = std::string(QV_SERVIDOR) + " --config " + (pasta / "servidor.json").string() +
                                " carrega-tabela " + argumentos + " >" + (pasta / "saida").string() + " 2>&1";
    const int r = std::system(comando.c_str());
    return std::pair{WIFEXITED(r) ? WEXITSTATUS(r) : -1, qv::text::LeArquivo(pasta / "saida").value_or("")};
  };
  const auto [certo, saida] = roda("NBS " QV_PROJETO "/data/nbs.csv");
  EXPECT_EQ(certo, 0) << saida;
  EXPECT_NE(saida.find("NBS: 893 registros lidos"), std::string::npos) << saida;
  EXPECT_NE(saida.find("auxiliares.nbs: 0 incluídos, 0 alterados, 0 fora de vigência"), std::string::npos) << saida;
  const auto [recusado, erro] = roda("CFOP " + (pasta / "cfop.csv").string());
  EXPECT_EQ(recusado, 1);
  EXPECT_NE(erro.find("Linha 3: o CFOP 1.101 já veio na linha 2; nada foi carregado"), std::string::npos) << erro;
  EXPECT_EQ(roda("NADA x.csv").first, 2);
  std::filesystem::remove_all(pasta);
}

// A shared server's tables are every customer's: no program loads them, whatever its user holds.
class TabelasServidorCompartilhado : public qvtest::OwnServer {};

TEST_F(TabelasServidorCompartilhado, NoUserLoadsThemFromTheProgram) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.tablesFromProgram = false;
  start(c);
  qvtest::ServerClient cliente("127.0.0.1", port, env->code, "teste", "segredo");
  ASSERT_TRUE(logIn(cliente, *env));
  const auto r = cliente.post("tabelas/carga", json{{"tabela", "CFOP"}, {"conteudo", Base64("cfop;descricao\n")}}.dump());
  EXPECT_EQ(r.status, 403);
  EXPECT_NE(r.body.value("erro", "").find("quorvane-server carrega-tabela"), std::string::npos) << r.body.dump();
}

}  // namespace
