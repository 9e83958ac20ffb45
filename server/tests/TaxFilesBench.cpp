// The Sintegra, SPED Fiscal and SPED Contribuições files of a large month: 100,000 NF-e with 300,000 items seeded by
// SQL, asked of a server in this process (so its peak resident memory is this process's), against an
// anchor that reads the same item rows straight through libpq, beside a COPY of every column of the
// notes and items ("COPY s"). The month's company is taken away when the program ends. Run by hand with the "db" fixture's environment
// (scripts/bench, or QV_TESTENV_FILE).
#include "platform/text/Documentos.h"
#include "server/taxfiles/TaxFileGenerator.h"
#include "server/tests/OwnServer.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/BenchVizinhos.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A hundredth in the small mode.
const int kDocumentos = qvbench::Tamanho(100000);
constexpr int kItensPorDocumento = 3;
constexpr std::int64_t kEmpresa = 1659999;

std::string Owner(const qvtest::ServerEnv& env, const std::string& sql) {
  const auto l = qvtest::ownerSql(env, sql);
  return l.empty() || l[0].empty() ? std::string() : l[0][0];
}

// The month, seeded once per run (its program's cases share it): participants, products, the notes and their items.
void Semeia(const qvtest::ServerEnv& env) {
  qvbench::SemeiaVizinhos();
  const std::string e = std::to_string(kEmpresa);
  if (Owner(env, "SELECT count(*) FROM public.nfe WHERE nfe_cd_empresa = " + e) == std::to_string(kDocumentos)) return;
  Owner(env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'R') ON CONFLICT DO NOTHING");
  // With the address the SPED Fiscal's 0005 requires (CEP, street, district).
  Owner(env, "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
             "emp_cd_municipio, emp_ds_inscricaoestadual, emp_ds_cep, emp_ds_logradouro, emp_ds_numero, emp_ds_bairro) "
             "VALUES (" + e + ", 'PADARIA BENCH LTDA', 'BENCH', '12.345.678/0001-95', " + e + ", 3550308, "
             "'123456785016', '01001-000', 'RUA DO BENCH', '100', 'CENTRO') ON CONFLICT DO NOTHING");
  Owner(env, "INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade, uni_ds_descricao) VALUES (" + e +
             ", 'UNBF', 'UNIDADE DO BENCHMARK FISCAL') ON CONFLICT DO NOTHING");
  // A thousand clients, each with a CNPJ whose check digits hold (the file refuses any other).
  std::string cnpjs;
  for (int g = 1; g <= 1000; ++g) {
    std::string base = std::to_string(10000000 + g) + "0001";
    base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
    base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
    cnpjs += (cnpjs.empty() ? "" : ", ") + std::string("(") + std::to_string(g) + ", '" + base + "')";
  }
  Owner(env, "WITH p AS (INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) SELECT 'CLIENTE ' || g, " +
             e + ", " + e + " FROM generate_series(1, 1000) g RETURNING pes_cd_pessoa, substr(pes_ds_nome, 9)::integer "
             "AS g) INSERT INTO public.pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) SELECT "
             "p.pes_cd_pessoa, c.cnpj, 'CLIENTE' FROM p JOIN (VALUES " + cnpjs + ") c(g, cnpj) ON c.g = p.g");
  Owner(env, "INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_codigo_externo, pro_cd_unidademedidasaida, "
             "pro_vl_aliquotaicms) SELECT 'PRODUTO ' || g, " + e + ", 900000 + g, " + e + ", 18 FROM generate_series(1, 1000) g");
  // The participants and products taken by their position among the network's own, read once. The
  // numbering trigger checks one note at a time as the program saves them; a hundred thousand in one
  // statement go in with it off, their numbers given.
  Owner(env, "ALTER TABLE public.nfe DISABLE TRIGGER nfe_numero_livre; INSERT INTO public.nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_fl_ambiente, "
             "nfe_cd_tipooperacaonf, nfe_cd_cfop, nfe_dt_dhemi, nfe_cd_destinatario, nfe_vl_totalnota, nfe_vl_totalbcicms, "
             "nfe_vl_totalicms) SELECT " + e + ", g, 1, 55, 1, 1, 243, timestamp '2024-03-01' + (g % 31) * interval '1 day', "
             "p.pessoas[1 + g % 1000], 300, 300, 54 FROM generate_series(1, " + std::to_string(kDocumentos) + ") g, "
             "(SELECT array_agg(pes_cd_pessoa ORDER BY pes_cd_pessoa) AS pessoas FROM public.pessoa WHERE pes_cd_rede = " +
             e + ") p; ALTER TABLE public.nfe ENABLE TRIGGER nfe_numero_livre");
  // The items' statement is planned with the notes just written counted: without, the planner takes
  // the company for a note or none and reads the products again for each of its hundred thousand.
  Owner(env, "ANALYZE public.nfe");
  Owner(env, "INSERT INTO public.nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_cst, "
             "nit_cd_cstorigem, nit_cd_unidade, nit_qt_quantidade, nit_vl_total, nit_vl_bcicms, nit_pc_aliquotaicms, "
             "nit_vl_icms) SELECT n.nfe_cd_nfe, k, r.produtos[1 + (n.nfe_cd_numeronfe * 3 + k) % 1000], 243, 1, 1, " + e +
             ", 1, 100, 100, 18, 18 FROM public.nfe n, generate_series(1, " + std::to_string(kItensPorDocumento) + ") k, "
             "(SELECT array_agg(pro_cd_produto ORDER BY pro_cd_produto) AS produtos FROM public.produto WHERE pro_cd_rede = " +
             e + ") r WHERE n.nfe_cd_empresa = " + e);
  // Each note's access key (the file refuses an authorised note without its own): state 35, AAMM, the
  // CNPJ, model 55, series 001, the number, way of issue 1, a random code, and the modulus 11 digit.
  Owner(env, "UPDATE public.nfe n SET nfe_ds_chaveacesso = k.c || CASE WHEN k.s % 11 < 2 THEN 0 ELSE 11 - k.s % 11 END "
             "FROM (SELECT c.nfe_cd_nfe, c.c, (SELECT sum(substr(c.c, 44 - i, 1)::integer * (2 + (i - 1) % 8)) FROM "
             "generate_series(1, 43) i) AS s FROM (SELECT nfe_cd_nfe, '35' || to_char(nfe_dt_dhemi, 'YYMM') || "
             "'12345678000195' || '55001' || lpad(nfe_cd_numeronfe::text, 9, '0') || '1' || lpad((20000000 + "
             "nfe_cd_numeronfe)::text, 8, '0') AS c FROM public.nfe WHERE nfe_cd_empresa = " + e + ") c) k WHERE "
             "n.nfe_cd_nfe = k.nfe_cd_nfe");
  Owner(env, "UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e);
  Owner(env, "ANALYZE public.nfe; ANALYZE public.nfe_item");
}

// The anchor: the same item rows, with their notes, read through libpq one at a time.
double AncoraLibpq(const qvtest::ServerEnv& env) {
  PGconn* c = PQconnectdb(env.pgDsn.c_str());
  const auto inicio = qvbench::Relogio::now();
  PQsendQuery(c, ("SELECT n.nfe_cd_numeronfe, n.nfe_dt_dhemi, i.nit_cd_controleitem, i.nit_cd_produto, "
                  "i.nit_qt_quantidade, i.nit_vl_total, i.nit_vl_bcicms, i.nit_pc_aliquotaicms FROM public.nfe n JOIN "
                  "public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe WHERE n.nfe_cd_empresa = " +
                  std::to_string(kEmpresa) + " ORDER BY n.nfe_dt_dhemi, n.nfe_cd_numeronfe, i.nit_cd_controleitem")
                     .c_str());
  PQsetSingleRowMode(c);
  std::size_t bytes = 0;
  while (PGresult* r = PQgetResult(c)) {
    if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) bytes += static_cast<std::size_t>(PQgetlength(r, 0, 0));
    PQclear(r);
  }
  benchmark::DoNotOptimize(bytes);
  const double s = std::chrono::duration<double>(qvbench::Relogio::now() - inicio).count();
  PQfinish(c);
  return s;
}

// What the files are measured beside: every column of the month's notes and of their items, read
// out of PostgreSQL with COPY (the cost of reading those rows at all), in seconds: each table on its
// own, or (`juntas`) both in one COPY of every note joined to its items, in the order the files
// write them (the note's date, model, series and number, then the item).
double CopiaDasNotas(const qvtest::ServerEnv& env, bool juntas = false) {
  PGconn* c = PQconnectdb(env.pgDsn.c_str());
  const std::string e = std::to_string(kEmpresa);
  const auto inicio = qvbench::Relogio::now();
  const std::vector<std::string> copias =
      juntas ? std::vector<std::string>{"COPY (SELECT n.*, i.* FROM public.nfe n JOIN public.nfe_item i ON i.nit_cd_nfe = "
                                        "n.nfe_cd_nfe WHERE n.nfe_cd_empresa = " + e + " ORDER BY n.nfe_dt_dhemi::date, "
                                        "n.nfe_cd_modelo, n.nfe_cd_serie, n.nfe_cd_numeronfe, n.nfe_cd_nfe, "
                                        "i.nit_cd_controleitem) TO STDOUT"}
             : std::vector<std::string>{
                   "COPY (SELECT n.* FROM public.nfe n WHERE n.nfe_cd_empresa = " + e + ") TO STDOUT",
                   "COPY (SELECT i.* FROM public.nfe_item i JOIN public.nfe n ON n.nfe_cd_nfe = i.nit_cd_nfe WHERE "
                   "n.nfe_cd_empresa = " + e + ") TO STDOUT"};
  for (const std::string& copia : copias) {
    PGresult* r = PQexec(c, copia.c_str());
    const bool copiando = PQresultStatus(r) == PGRES_COPY_OUT;
    PQclear(r);
    if (!copiando) {
      const std::string erro = PQerrorMessage(c);
      PQfinish(c);
      throw std::runtime_error("COPY of the notes failed: " + erro);
    }
    char* linha = nullptr;
    std::size_t bytes = 0;
    int n = 0;
    while ((n = PQgetCopyData(c, &linha, 0)) > 0) {
      bytes += static_cast<std::size_t>(n);
      PQfreemem(linha);
    }
    benchmark::DoNotOptimize(bytes);
    while (PGresult* fim = PQgetResult(c)) PQclear(fim);
  }
  const double s = std::chrono::duration<double>(qvbench::Relogio::now() - inicio).count();
  PQfinish(c);
  return s;
}

class Servidor : public qvtest::OwnServer {
 public:
  void TestBody() override {}
  void Inicia(const qvtest::ServerEnv& env) {
    auto c = settings(env);
    c.poolSize = 4;
    start(c);
  }
  void Para() { TearDown(); }
  int Porta() const { return port; }
};

// One tax file of the seeded month, asked of a server in this process as a logged workstation, beside
// the anchor; `recurso` is the path after the prefix ("sintegra/...").
void MedeArquivo(benchmark::State& state, const std::string& recurso) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Semeia(*env);
  if (qvtest::seedingRun()) return state.SkipWithError("seeded into the template");
  Servidor servidor;
  servidor.Inicia(*env);
  httplib::Client cliente("127.0.0.1", servidor.Porta());
  cliente.set_basic_auth("teste", "segredo");
  cliente.set_read_timeout(std::chrono::seconds(300));
  // A user of the company of its own, logged in to this server as the program logs in.
  const std::string e = std::to_string(kEmpresa), senha = "bench-senha";
  Owner(*env, "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, usu_fl_excluido) "
              "SELECT 'BENCH', 'QV.BENCH', " + e + ", 'S', 'N' WHERE NOT EXISTS (SELECT FROM public.usuario WHERE "
              "usu_cd_empresa = " + e + " AND usu_ds_login = 'QV.BENCH')");
  Owner(*env, "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash) SELECT usu_cd_usuario, '" +
                  qv::text::hashPassword(senha, 1000) + "' FROM public.usuario WHERE usu_cd_empresa = " + e +
                  " AND usu_ds_login = 'QV.BENCH' ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash");
  const auto login = cliente.Post("/quorvane/srv1/login/verifica",
                                  R"({"empresa":)" + e + R"(,"login":"QV.BENCH","senha":")" + senha + R"("})",
                                  "application/json");
  if (!login || login->status != 200) return state.SkipWithError("the bench user could not log in");
  const std::string sessao = login->get_header_value("SecaoID");
  const std::string caminho = "/quorvane/srv1/" + recurso;
  std::size_t linhas = 0;
  std::string erro;
  const double copia = CopiaDasNotas(*env), copiaJunta = CopiaDasNotas(*env, true);
  state.counters["COPY s"] = copia;
  state.counters["joined COPY s"] = copiaJunta;
  // Where each generation's time went: its statements' rows, and the lines made from them.
  double consultas = 0, escrita = 0, arquivo = 0;
  int geracoes = 0;
  qvbench::MedirIntercaladoComAncora(
      state, [&] { AncoraLibpq(*env); },
      [&] {
        const auto inicio = qvbench::Relogio::now();
        auto r = cliente.Get(caminho, {{"SecaoID", sessao}});
        if (!r || r->status != 200) {
          erro = "the request failed: " + (r ? std::to_string(r->status) + " " + r->body : std::string("no answer"));
          return state.SkipWithError(erro.c_str());
        }
        arquivo += std::chrono::duration<double>(qvbench::Relogio::now() - inicio).count();
        linhas = static_cast<std::size_t>(std::count(r->body.begin(), r->body.end(), '\n'));
        const qvserver::TemposGeracao t = qvserver::UltimosTempos();
        consultas += t.consultas, escrita += t.escrita, ++geracoes;
        // The file itself where QV_BENCH_ARQUIVOS names a folder, to be compared byte for byte
        // with another build's.
        if (const char* pasta = std::getenv("QV_BENCH_ARQUIVOS"); pasta && *pasta) {
          std::string nome = recurso.substr(0, recurso.find('/'));
          std::FILE* f = std::fopen((std::string(pasta) + "/" + nome + ".txt").c_str(), "wb");
          if (!f || std::fwrite(r->body.data(), 1, r->body.size(), f) != r->body.size() || std::fclose(f) != 0)
            throw std::runtime_error("the file could not be written into " + std::string(pasta));
        }
      });
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["peak RSS MiB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
  state.counters["lines"] = static_cast<double>(linhas);
  if (geracoes > 0) {
    // The file against the rows it is made of: the plain COPY and the joined, ordered one.
    state.counters["file s"] = arquivo / geracoes;
    state.counters["x COPY"] = arquivo / geracoes / copia;
    state.counters["x joined COPY"] = arquivo / geracoes / copiaJunta;
    state.counters["statements s"] = consultas / geracoes;
    state.counters["writing s"] = escrita / geracoes;
  }
  servidor.Para();
}

void BM_SintegraDeUmMesGrande(benchmark::State& state) {
  MedeArquivo(state, "sintegra/" + std::to_string(kEmpresa) + "/3/2024/1/0/1/1");
}
BENCHMARK(BM_SintegraDeUmMesGrande)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();

// The company's accountant: the one register the SPED files need beside the notes.
void Contador() {
  if (const auto* env = qvtest::serverEnv(); env && !qvtest::seedingRun())
    Owner(*env, "INSERT INTO public.contador (con_ds_fantasia, con_ds_razao, con_ds_crc, con_ds_logradouro, con_ds_cep, "
                "con_ds_numero, con_ds_bairro, con_cd_municipio, con_cd_empresa, con_ds_cpf, con_ds_responsavel) SELECT "
                "'C', 'C', '1SP1', 'RUA', '01001000', '1', 'B', 3550308, " + std::to_string(kEmpresa) +
                ", '12345678909', 'CONTADOR' WHERE NOT EXISTS (SELECT FROM public.contador WHERE con_cd_empresa = " +
                std::to_string(kEmpresa) + ")");
}

// The SPED Fiscal of the same month: blocks 0 to 9 from the same 100,000 notes, written as they are
// read.
void BM_SpedFiscalDeUmMesGrande(benchmark::State& state) {
  Contador();
  MedeArquivo(state, "SpedFiscal/" + std::to_string(kEmpresa) + "/3/2024/1/0/1/1/1");
}
BENCHMARK(BM_SpedFiscalDeUmMesGrande)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();

// The SPED Contribuições of the same month, the company under lucro real: every note item by item,
// the contributions summed as they go out.
void BM_SpedContribuicoesDeUmMesGrande(benchmark::State& state) {
  Contador();
  // The template keeps the month as Sintegra and the SPED Fiscal read it.
  if (const auto* env = qvtest::serverEnv(); env && !qvtest::seedingRun()) {
    Semeia(*env);
    Owner(*env, "UPDATE public.empresa SET emp_cd_tipoimposto = 2 WHERE emp_cd_empresa = " + std::to_string(kEmpresa));
  }
  MedeArquivo(state, "Spedcontribuicoes/" + std::to_string(kEmpresa) + "/3/2024/1/1/1");
}
BENCHMARK(BM_SpedContribuicoesDeUmMesGrande)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

// The month's company goes when the program ends, with its unit of measure (a shared code the owner
// wrote), unless the month is the template's (it goes with the program's copy); a row left fails the
// program.
int main(int argc, char** argv) {
  qvbench::AoFim().push_back([] {
    if (qvtest::apagaEmpresaAoFim(kEmpresa, kEmpresa) != 0) throw std::runtime_error("the month's company was left");
    if (const auto* env = qvtest::serverEnv(); env && !qvtest::companyOfTemplate(kEmpresa))
      Owner(*env, "DELETE FROM auxiliares.unidade_medida WHERE uni_cd_unidade = " + std::to_string(kEmpresa));
  });
  return qvbench::Executa(argc, argv);
}
