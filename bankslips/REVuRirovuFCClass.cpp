/*
 * Keeps the settings of a slip printout and turns an export into a print run with some of those
 * settings changed. The printout and its component point at each other, and titles are reached
 * through Componente, which throws while there is no link. An export saves the filter and the
 * preview and setup switches, changes them, runs Imprimir and puts them back through Restaura,
 * also when an exception leaves the call. Imprimir itself only checks here that there is something
 * to print. The logo folder and the full file name are worked out on first read and then cached.
 */
#include "bankslips/REVuRirovuFCClass.h"

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv::boleto {

namespace fs = std::filesystem;

namespace {

std::string PastaAplicacao() { return qv::os::InstallRoot::Caminho().string(); }

std::string ComExtensao(const std::string& nome, const char* extensao) {
  return fs::path(nome).replace_extension(extensao).string();
}

// Puts settings back however the print ended.
class Restaura {
 public:
  explicit Restaura(std::function<void()> f) : f_(std::move(f)) {}
  // Runs during unwinding too, so the function must not let an exception out: a destructor that
  // throws ends the program.
  ~Restaura() { f_(); }
  Restaura(const Restaura&) = delete;
  Restaura& operator=(const Restaura&) = delete;

 private:
  std::function<void()> f_;
};

}  // namespace

TREVuRirovuFCClass::~TREVuRirovuFCClass() {
  // The component calls back into SetREVuRirovu(nullptr) here, while this object's members are
  // still alive, and so keeps no pointer to a destroyed printout.
  if (fREVuRirovu && fREVuRirovu->REVuRirovuFC() == this) fREVuRirovu->SetREVuRirovuFC(nullptr);
}

void TREVuRirovuFCClass::SetREVuRirovu(TREVuRirovu* componente) {
  if (componente == fREVuRirovu) return;
  TREVuRirovu* antigo = fREVuRirovu;
  // Stored before the other end is told: its call back then finds the same pointer and returns,
  // which is what ends the mutual recursion.
  fREVuRirovu = componente;
  if (antigo && antigo->REVuRirovuFC() == this) antigo->SetREVuRirovuFC(nullptr);
  if (componente) componente->SetREVuRirovuFC(this);
}

// The component's end of the same link, beside the printout's: either end set sets the other.
void TREVuRirovu::SetREVuRirovuFC(TREVuRirovuFCClass* fc) {
  if (fc == fREVuRirovuFC) return;
  TREVuRirovuFCClass* antigo = fREVuRirovuFC;
  fREVuRirovuFC = fc;
  if (antigo && antigo->REVuRirovu() == this) antigo->SetREVuRirovu(nullptr);
  if (fc) fc->SetREVuRirovu(this);
}

const std::string& TREVuRirovuFCClass::DirLogo() const {
  // An empty folder means the default one, so setting an empty text brings "Logos" under the
  // application's folder back on the next read.
  if (fDirLogo.empty()) fDirLogo = (fs::path(PastaAplicacao()) / "Logos").string();
  return fDirLogo;
}

void TREVuRirovuFCClass::SetDirLogo(std::string_view v) {
  std::string s(qv::text::Apara(v));
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  fDirLogo = s;
}

const std::string& TREVuRirovuFCClass::NomeArquivo() const {
  if (fPathNomeArquivo.empty()) {
    const fs::path p(fNomeArquivo);
    // Folder and name are completed separately: "saida/" becomes "saida/boleto", a bare "x" goes
    // to the application's folder, and an empty name gives "boleto" there.
    const fs::path pasta = p.has_parent_path() ? p.parent_path() : fs::path(PastaAplicacao());
    const fs::path arquivo = p.has_filename() ? p.filename() : fs::path("boleto");
    fPathNomeArquivo = std::string(qv::text::Apara((pasta / arquivo).string()));
  }
  return fPathNomeArquivo;
}

void TREVuRirovuFCClass::SetNomeArquivo(std::string_view v) {
  fNomeArquivo = std::string(qv::text::Apara(v));
  // Without this NomeArquivo would go on returning the path cached for the former name.
  fPathNomeArquivo.clear();
}

std::string TREVuRirovuFCClass::ArquivoLogo() const {
  int numero = 0;
  if (fREVuRirovu) numero = fREVuRirovu->Banco().Numero();
  std::string n = std::to_string(numero);
  // Logo files are named by three digits: bank 1 looks for "001.png", and no component gives
  // "000".
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  const std::string raiz = (fs::path(DirLogo()) / n).string();
  std::error_code ec;
  if (fs::is_regular_file(raiz + ".png", ec)) return raiz + ".png";
  // Returned without looking whether it exists; CarregaLogo finds that out when it opens the file.
  return raiz + ".bmp";
}

void TREVuRirovuFCClass::CarregaLogo(std::string& picture, int NumeroBanco) const {
  if (OnObterLogo) {
    // The handler replaces the file lookup altogether. NumeroBanco matters only to it, since
    // ArquivoLogo takes the number from the component.
    OnObterLogo(picture, NumeroBanco);
    return;
  }
  const std::string arquivo = ArquivoLogo();
  std::ifstream f(arquivo, std::ios::binary);
  // A missing logo is no error: `picture` keeps what the caller had in it, as it does after a
  // failed read below.
  if (!f) return;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return;
  picture = std::move(bytes);
}

std::string TREVuRirovuFCClass::DefineAceiteImpressao(const TZIRoTitulo& titulo) const {
  return Componente().Banco().BancoClass().DefineAceiteSN(titulo);
}

std::string TREVuRirovuFCClass::MontarTituloRelatorio() const {
  const TREVuRirovu& c = Componente();
  const TZIRoCedente& ced = c.Cedente();
  return "Boleto - " + c.Banco().Nome() + " Ag:" + ced.Agencia() + "-" + ced.AgenciaDigito + " Conta:" + ced.Conta() +
         "-" + ced.ContaDigito;
}

std::string TREVuRirovuFCClass::NomeArquivoPDFIndividual(const std::string& NomeBase, int AIndex) const {
  const auto& lista = Componente().ListadeBoletos();
  // The sign is tested first because a negative index cast to size_t would become a huge one.
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= lista.size())
    throw EZIRoBoletoException("Índice de boleto inválido: " + std::to_string(AIndex));
  const std::string doc = qv::text::SoDigitos(lista[static_cast<std::size_t>(AIndex)]->NumeroDocumento);
  if (NomeBase.empty()) return (fs::path(PastaAplicacao()) / (doc + ".pdf")).string();
  fs::path p(NomeBase);
  // The base's own extension goes before the number is joined: "lote.pdf" with document "12/3"
  // gives "lote_123.pdf".
  p.replace_extension();
  return p.string() + "_" + doc + ".pdf";
}

TREVuRirovu& TREVuRirovuFCClass::Componente() const {
  if (!fREVuRirovu) throw EZIRoBoletoException("Componente não está associado a REVuRirovu");
  return *fREVuRirovu;
}

void TREVuRirovuFCClass::ChecarImpressao() const {
  if (Componente().ListadeBoletos().empty()) throw EZIRoBoletoException("Lista de Boletos está vazia");
}

void TREVuRirovuFCClass::Imprimir() { ChecarImpressao(); }

void TREVuRirovuFCClass::Imprimir(std::ostream* AStream) {
  // Called for its exception alone, so that a missing component is reported before a null stream,
  // and that before an empty list.
  Componente();
  if (!AStream) throw EZIRoBoletoException("O fluxo de saída não pode ser nulo");
  ChecarImpressao();
}

std::string TREVuRirovuFCClass::GerarPDF() {
  const std::string nome = NomeArquivo();
  if (nome.empty()) throw EZIRoBoletoException("NomeArquivo não especificado");
  Componente();
  const TREVuRirovuFCFiltro filtro = Filtro;
  const bool preview = MostrarPreview, setup = MostrarSetup;
  const std::string impressora = PrinterName;
  Filtro = TREVuRirovuFCFiltro::fiPDF;
  MostrarPreview = MostrarSetup = false;
  PrinterName.clear();
  const bool individual = IndiceImprimirIndividual >= 0 && CalcularNomeArquivoPDFIndividual;
  std::string resultado;
  {
    Restaura volta([&] {
      Filtro = filtro;
      MostrarPreview = preview;
      MostrarSetup = setup;
      PrinterName = impressora;
      // Put back so that the next title starts from the same base: after "boleto_1.pdf", document
      // 2 would otherwise give "boleto_1_2.pdf". Outside the individual case the ".pdf" name stays
      // set.
      if (individual) SetNomeArquivo(nome);
    });
    ChecarImpressao();
    SetNomeArquivo(individual ? NomeArquivoPDFIndividual(nome, IndiceImprimirIndividual) : ComExtensao(nome, ".pdf"));
    Imprimir();
    // Read inside the block, before `volta` puts the base name back.
    resultado = NomeArquivo();
  }
  return resultado;
}

std::string TREVuRirovuFCClass::GerarPDF(int AIndex) {
  const int antes = IndiceImprimirIndividual;
  Restaura volta([&] { IndiceImprimirIndividual = antes; });
  // The other overload reads the title from this field. A negative index selects no single title
  // there.
  IndiceImprimirIndividual = AIndex;
  return GerarPDF();
}

void TREVuRirovuFCClass::GerarPDF(std::ostream* AStream) {
  Componente();
  const TREVuRirovuFCFiltro filtro = Filtro;
  const bool preview = MostrarPreview, setup = MostrarSetup;
  Restaura volta([&] {
    Filtro = filtro;
    MostrarPreview = preview;
    MostrarSetup = setup;
  });
  Filtro = TREVuRirovuFCFiltro::fiPDF;
  MostrarPreview = MostrarSetup = false;
  Imprimir(AStream);
}

void TREVuRirovuFCClass::GerarPDF(int AIndex, std::ostream* AStream) {
  const int antes = IndiceImprimirIndividual;
  Restaura volta([&] { IndiceImprimirIndividual = antes; });
  IndiceImprimirIndividual = AIndex;
  GerarPDF(AStream);
}

void TREVuRirovuFCClass::Exportar(TREVuRirovuFCFiltro filtro, const char* extensao) {
  const std::string nome = NomeArquivo();
  if (nome.empty()) throw EZIRoBoletoException("NomeArquivo não especificado");
  // Set before the guard and not part of it: the name keeps the new extension after the export.
  SetNomeArquivo(ComExtensao(nome, extensao));
  const TREVuRirovuFCFiltro antes = Filtro;
  const bool preview = MostrarPreview, setup = MostrarSetup;
  const std::string impressora = PrinterName;
  Restaura volta([&] {
    Filtro = antes;
    MostrarPreview = preview;
    MostrarSetup = setup;
    PrinterName = impressora;
  });
  Filtro = filtro;
  MostrarPreview = MostrarSetup = false;
  PrinterName.clear();
  Imprimir();
}

void TREVuRirovuFCClass::GerarHTML() { Exportar(TREVuRirovuFCFiltro::fiHTML, ".html"); }

void TREVuRirovuFCClass::GerarJPG() { Exportar(TREVuRirovuFCFiltro::fiJPG, ".jpg"); }

}  // namespace qv::boleto
