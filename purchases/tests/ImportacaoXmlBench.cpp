// A supplier's NF-e of 500 items into "Entrada de Notas" by "Importar XML": the file read, its
// signature verified, the supplier found, 250 items matched by stored link and 250 by barcode (one
// look-up for all), the payables and the grid; then the save of the whole invoice in one batch with
// its links. Run by hand, offscreen, with the "db" fixture's environment.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "platform/os/InstallRoot.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/janelas/JanelasCompras.h"
#include "purchases/xml/tests/NFeFornecedorTeste.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::core::Variant;
// Split in halves by index: items 0 to 249 are matched by stored link, 250 to 499 by barcode. The
// products, the file and the links all take the split from kItens / 2.
constexpr int kItens = 500;
const char* const kEmpresaCnpj = "44555666000172";

// Adding 10000000 keeps the number at eight digits, so the base is 12 long as EAN-13 needs before
// its check digit: i = 250 gives 789010000250.
std::string Gtin(int i) { return qv::core::API::CalculaEAN13("7890" + std::to_string(10000000 + i)); }

// Scratch company, products, supplier file and links that both benchmarks share. The constructor's
// order matters: products exist before the trial import, and the links need the supplier code
// which that import yields.
struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_importacao_xml_bench", 960000,
                      {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", kEmpresaCnpj}, {"TIPOEMPRESA", "0"}}, true) {
    qv::compras::RegistraJanelasCompras();
    raiz = std::filesystem::temp_directory_path() / ("qv_importacao_xml_bench_" + std::to_string(empresa));
    std::filesystem::create_directories(raiz);
    qv::os::InstallRoot::SetCaminho(raiz.string());
    const std::string e = std::to_string(empresa);
    // Codes run from 0 to 499. Barcodes start with 12 digits; only the second half is then
    // rewritten to the full EAN-13.
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_fator, pro_ds_codigobarras) SELECT "
         "'PRODUTO ' || g, g, 10, 4, " + e + ", 'S', 0, 'N', 1, '7890' || (10000000 + g) FROM generate_series(0, " +
         std::to_string(kItens - 1) + ") g");
    // The barcodes with their check digit, as the file carries them.
    for (int i = kItens / 2; i < kItens; ++i)
      Dono("UPDATE produto SET pro_ds_codigobarras = '" + Gtin(i) + "' WHERE pro_cd_rede = " + e +
           " AND pro_cd_codigo_externo = " + std::to_string(i));
    qv::compras::teste::OpcoesNotaFornecedor o;
    o.destinatario = kEmpresaCnpj;
    o.itens = kItens;
    o.ajusta = [](::nfe::TNFe& n) {
      n.Emit.CNPJCPF = "11222333000181";
      for (int i = 0; i < kItens; ++i) {
        auto& p = n.Det[static_cast<std::size_t>(i)].Prod;
        // The stored links below are built with the same "F" plus code, so F0 to F249 find their
        // product.
        p.cProd = "F" + std::to_string(i);
        // "SEM GTIN" leaves the first half no barcode to match by, so those items depend on the
        // link.
        p.cEAN = p.cEANTrib = i < kItens / 2 ? "SEM GTIN" : Gtin(i);
      }
    };
    arquivo = (raiz / "fornecedor-500.xml").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the import reads it.
    std::ofstream(arquivo, std::ios::binary) << qv::compras::teste::NotaFornecedor(o);
    // A first import registers the supplier; the first half of its codes are then linked.
    {
      qv::compras::TForm_Cadastro_NotasEntrada j;
      j.show();
      QApplication::processEvents();
      j.IncluirNFXML(arquivo);
      fornecedor = j.cdsDados.FieldByName("CODFORNECEDOR").AsString();
      j.CancelaEdicaoNota();
      j.Incluindo = false;
    }
    // Clears this supplier's links first, so that exactly the 250 inserted next remain.
    Dono("DELETE FROM vinculoproduto WHERE vip_cd_pessoa = " + fornecedor);
    // As a save stores them: with the file's barcode, which the company compares too.
    Dono("INSERT INTO vinculoproduto (vip_cd_pessoa, vip_cd_produto, vip_ds_codprodutofornecedor, "
         "vip_vl_fatorfornecedor, vip_fl_fatormultdivfornecedor, vip_ds_codigobarrasvinculo) SELECT " + fornecedor +
         ", pro_cd_produto, 'F' || pro_cd_codigo_externo, 1, 'M', 'SEM GTIN' FROM produto WHERE pro_cd_rede = " + e +
         " AND pro_cd_codigo_externo < " + std::to_string(kItens / 2));
  }
  ~Ambiente() {
    qv::core::gui::API::FechaAllForms();
    qv::os::InstallRoot::SetCaminho({});
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(raiz, ec);
  }
  std::filesystem::path raiz;
  std::string arquivo, fornecedor;
  // Last invoice number used; it is raised before each save, so the first one saved is 20001.
  int numero = 20000;
};

// Returns null after marking the run as skipped, and the caller must then leave before its loop.
// The environment is built once, on the first call that finds a server, and reused by later
// repetitions.
Ambiente* Prepara(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return nullptr;
  }
  static Ambiente& a = *new Ambiente(*env);
  return &a;
}

// Counts the rows that got a product. It leaves the cursor at the end, so a caller must call
// First() before reading rows again.
int Vinculados(qv::compras::TForm_Cadastro_NotasEntrada& j) {
  int n = 0;
  for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next()) n += j.cdsItens.FieldByName("CODPRODUTO").AsInteger() > 0;
  return n;
}

// Only IncluirNFXML is timed. Each pass opens a new window and cancels the invoice instead of
// saving it.
void BM_ImportaNFeFornecedorDe500Itens(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto j = std::make_unique<qv::compras::TForm_Cadastro_NotasEntrada>();
    j->show();
    QApplication::processEvents();
    state.ResumeTiming();
    j->IncluirNFXML(a->arquivo);
    state.PauseTiming();
    state.counters["itens"] = j->cdsItens.RecordCount();
    state.counters["vinculados"] = Vinculados(*j);
    // Items marked "N" count as matched by stored link. The counters are only reported; no value
    // fails the run.
    int porVinculo = 0;
    for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
      porVinculo += j->cdsItens.FieldByName("INSEREVINCULOPRODUTO").AsString() == "N";
    state.counters["porVinculo"] = porVinculo;
    j->CancelaEdicaoNota();
    j->Incluindo = false;
    j.reset();
    // The timer must be running when the loop comes round, since the next pass begins by pausing
    // it.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportaNFeFornecedorDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Times btnSalvarClick alone; the import and the fields filled in beforehand are left out of the
// measure.
void BM_SalvaNFeFornecedorDe500Itens(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto j = std::make_unique<qv::compras::TForm_Cadastro_NotasEntrada>();
    j->show();
    QApplication::processEvents();
    j->IncluirNFXML(a->arquivo);
    // What the user completes before saving (the register lists of a scratch installation are empty).
    for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next()) {
      j->cdsItens.Edit();
      for (const char* c : {"CODCFOP", "CODUNIDADE", "CODCSTPIS", "CODCSTCOFINS", "CODCSTORIGEM", "CODCST"})
        j->cdsItens.FieldByName(c).SetValue(Variant(std::string(c) == "CODCFOP" ? 2 : 1));
      j->cdsItens.Post();
    }
    j->cdsDados.Edit();
    j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(2));
    // Every pass imports the same file, so a fresh number keeps each saved invoice distinct from
    // the previous one.
    j->cdsDados.FieldByName("NUMERONF").SetValue(Variant(++a->numero));
    QTimer fecha;
    fecha.setInterval(5);
    // A modal dialog opened by the save runs its own event loop, in which this timer still fires
    // and accepts it. Without it the run would wait for a user. The wait of up to about 5 ms per
    // dialog is part of the measured time.
    QObject::connect(&fecha, &QTimer::timeout, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    fecha.start();
    state.ResumeTiming();
    const bool gravou = j->btnSalvarClick();
    state.PauseTiming();
    fecha.stop();
    if (!gravou) state.SkipWithError("the invoice was not saved");
    j.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SalvaNFeFornecedorDe500Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
