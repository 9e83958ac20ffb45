// How long 1,000 slips of the standard layout take to become one PDF. The anchor lays out and writes a PDF of
// as many pages holding one line of text each, the least any printout of that many pages must do.
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/impressao/BoletoFCPdf.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "tests/support/BenchAnchor.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

// Shared by the slips, the anchor's pages and the item count, so the two sides stay comparable
// when it changes.
constexpr int kQuantidade = 1000;

void Prepara(TMotorBoleto& b) {
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  TCedente& c = b.Cedente();
  c.Nome = "Empresa Teste Ltda";
  c.CodigoCedente = "4567890";
  c.SetAgencia("1234");
  c.AgenciaDigito = "5";
  c.SetConta("0012345");
  c.ContaDigito = "6";
  c.SetCNPJCPF("11222333000181");
  // Counts from 1 so that no slip has the number zero. Number, value and payer differ from slip to
  // slip, which gives each its own barcode.
  for (int i = 1; i <= kQuantidade; ++i) {
    TTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero(std::to_string(i));
    t.NumeroDocumento = "NF-" + std::to_string(i);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(100 + i));
    t.Sacado.NomeSacado = "Cliente " + std::to_string(i);
    t.Sacado.CNPJCPF = "12345678909";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.Numero = std::to_string(i);
    t.Sacado.Cidade = "Campinas";
    t.Sacado.UF = "SP";
    t.PercentualMulta = 2;
    t.DataMulta = Date(2025, 3, 11);
  }
}

// Returns the seconds spent in RenderPdf alone; building the report and opening the buffer happen
// before the clock starts.
double PdfDePaginasSimples() {
  report::Report r;
  for (int i = 0; i < kQuantidade; ++i) {
    report::Band& b = r.AddBand("p", report::BandKind::Detail, 100);
    // Gives each band its own page, so the page count equals the slip count.
    b.newPageBefore = true;
    b.Label("l", 10, 10, 300, 14, "Página " + std::to_string(i));
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  const auto inicio = qvbench::Relogio::now();
  report::RenderPdf({&r}, buf);
  return std::chrono::duration<double>(qvbench::Relogio::now() - inicio).count();
}

void BM_MilBoletosPadraoEmUmPdf(benchmark::State& state) {
  TMotorBoleto boletos;
  Prepara(boletos);
  // Receives a pointer to the engine, which is declared first and therefore outlives it.
  TBoletoFCPdf fc;
  fc.SetMotorBoleto(&boletos);
  // Deletes the folder with the PDF when it goes out of scope, so it has to live until the
  // measuring is done.
  QTemporaryDir dir;
  fc.SetNomeArquivo(dir.filePath("boletos").toStdString());
  qvbench::MedirIntercaladoComAncora(state, [] { PdfDePaginasSimples(); }, [&] { fc.GerarPDF(); });
  // Counts slips instead of runs, so the reported rate is slips per second.
  state.SetItemsProcessed(state.iterations() * kQuantidade);
}
BENCHMARK(BM_MilBoletosPadraoEmUmPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
