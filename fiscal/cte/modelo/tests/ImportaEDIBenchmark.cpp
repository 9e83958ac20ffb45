// A shipper's text file of 1,000 pre-documents (two NF-e each, one trailer) read and inserted as
// CT-e "G" in one batch on the local server. Run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/modelo/CTeDoEDI.h"
#include "reports/Consulta.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

// Sets up what the import needs: connection, company, session, sender, recipient, two vehicles and
// the file's text. The destructor undoes it in an order that keeps the connection alive until the
// end.
struct Transportadora {
  explicit Transportadora(const qvtest::ServerEnv& env)
      : con(env, "qv_cte_edi_bench"), empresa(qvnettest::NovaEmpresa(980000)) {
    // The same number serves as company and as network, here and in every row below.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    // A raw pointer to what con owns, so the destructor sets it back to null before con goes.
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
      std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
    });
    qv::datamodel::RegistraMapeamento();
    qv::cte::RegistraClassesCte();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    // The network goes in before the company that refers to it. The company's town is what
    // TCte::AntesDeInserir copies into CODMUNENV.
    qvtest::ownerSql(env, qvnettest::InsereRede(empresa) +
                              "; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, "
                              "emp_cd_municipio) VALUES (" + e + ", 'TRANSPORTES EDI', " + e + ", 3205309)");
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    // Both parties are registered beforehand because an unknown sender refuses the whole file. The
    // register holds the CNPJ punctuated, 04.252.011/0001-10, while the file's lines carry the
    // bare digits 04252011000110.
    for (const auto& [nome, cnpj] : {std::pair{"REMETENTE EDI", "04.252.011/0001-10"},
                                     std::pair{"DESTINATARIO EDI", "11.444.777/0001-61"}}) {
      qv::core::TClasseBase p("TPessoa");
      p.SetCampo("NOME", qv::data::Variant(nome));
      p.SetCampo("CODEMPRESA", qv::data::Variant(empresa));
      p.SetCampo("REDE", qv::data::Variant(empresa));
      p.SetCampo("TIPOPESSOA", qv::data::Variant("J"));
      p.SetCampo("CLIENTE", qv::data::Variant("S"));
      p.Insere();
      qv::core::TClasseBase pj("TPessoaJuridica");
      // CODIGO is read back from the person, so the person has to be inserted before its company
      // record.
      pj.SetCampo("CODPESSOA", p.GetCampo("CODIGO"));
      pj.SetCampo("CNPJ", qv::data::Variant(cnpj));
      pj.SetCampo("RAZAOSOCIAL", qv::data::Variant(nome));
      pj.Insere();
    }
    qvtest::ownerSql(env, "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, "
                          "vei_cd_empresa) VALUES ('ABC-1234', 'CAVALO', 32, 'P', " + e +
                              "), ('DEF-5678', 'CARRETA', 32, 'P', " + e + ")");
    // Two NF-e per pre-document: the second gives the trailer.
    for (int pre = 1; pre <= 1000; ++pre)
      for (int n = 0; n < 2; ++n) {
        // Fresh empty columns for each line, so the trailer set on one line does not carry over to
        // the next. Indexes are zero-based: c[7] is the layout's column 8.
        std::vector<std::string> c(64);
        char chave[64];
        // pre * 2 + n keeps the keys distinct: pre-document 1 takes 2 and 3, pre-document 2 takes
        // 4 and 5. The 25 fixed digits plus 9 and 10 make the 44 of a key.
        std::snprintf(chave, sizeof chave, "3526120425201100011055001%09d%010d", pre * 2 + n, pre);
        c[0] = chave;
        c[2] = "ABC1234";
        c[7] = "150000";
        c[9] = "1200";
        c[23] = "500000";
        c[25] = "150000";
        c[28] = "04252011000110";
        c[29] = "3205309";
        c[30] = "3550308";
        c[31] = "SP";
        c[32] = "11444777000161";
        c[34] = "DESTINATARIO EDI";
        c[44] = std::to_string(pre);
        if (n == 1) c[45] = "DEF5678";
        for (int k = 0; k < 64; ++k) texto += (k ? "|" : "") + c[k];
        texto += "\r\n";
      }
  }
  // Runs while all members still exist: the rows go first, then the session, which was built from
  // con.
  ~Transportadora() {
    const std::string e = std::to_string(empresa);
    // The documents and, by their ties, their lines; the guard of processed ones off for this delete alone.
    qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + e);
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  qvnettest::ConexaoTeste con;
  int empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
  std::string texto;
};

// The fixture is built before the loop, so only reading and inserting are timed. One iteration per
// run, since a second would import the same keys again; each repetition builds its own fixture.
void BM_ImportaEDIMilPreConhecimentos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Transportadora t(*env);
  for (auto _ : state) {
    const auto linhas = qv::cte::LeArquivoEDI(t.texto);
    qv::cte::PadroesEDI p;
    try {
      qv::cte::InsereCTeEDI(linhas, p);
    } catch (const qv::cte::RecusaEDI& e) {
      // Leaving here still runs the fixture's destructor, so a refused import is cleaned up too.
      return state.SkipWithError(("import refused: " + e.Mensagem()).c_str());
    }
    state.counters["linhas"] = static_cast<double>(linhas.size());
  }
}
BENCHMARK(BM_ImportaEDIMilPreConhecimentos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
