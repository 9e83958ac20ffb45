#include "bankslips/BoletoFCClass.h"

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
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
  ~Restaura() { f_(); }
  Restaura(const Restaura&) = delete;
  Restaura& operator=(const Restaura&) = delete;

 private:
  std::function<void()> f_;
};

}  // namespace

TBoletoFCClass::~TBoletoFCClass() {
  if (fMotorBoleto && fMotorBoleto->BoletoFC() == this) fMotorBoleto->SetBoletoFC(nullptr);
}

void TBoletoFCClass::SetMotorBoleto(TMotorBoleto* componente) {
  if (componente == fMotorBoleto) return;
  TMotorBoleto* antigo = fMotorBoleto;
  fMotorBoleto = componente;
  if (antigo && antigo->BoletoFC() == this) antigo->SetBoletoFC(nullptr);
  if (componente) componente->SetBoletoFC(this);
}

// The component's end of the same link, beside the printout's: either end set sets the other.
void TMotorBoleto::SetBoletoFC(TBoletoFCClass* fc) {
  if (fc == fBoletoFC) return;
  TBoletoFCClass* antigo = fBoletoFC;
  fBoletoFC = fc;
  if (antigo && antigo->MotorBoleto() == this) antigo->SetMotorBoleto(nullptr);
  if (fc) fc->SetMotorBoleto(this);
}

const std::string& TBoletoFCClass::DirLogo() const {
  if (fDirLogo.empty()) fDirLogo = (fs::path(PastaAplicacao()) / "Logos").string();
  return fDirLogo;
}

void TBoletoFCClass::SetDirLogo(std::string_view v) {
  std::string s(qv::text::Apara(v));
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  fDirLogo = s;
}

const std::string& TBoletoFCClass::NomeArquivo() const {
  if (fPathNomeArquivo.empty()) {
    const fs::path p(fNomeArquivo);
    const fs::path pasta = p.has_parent_path() ? p.parent_path() : fs::path(PastaAplicacao());
    const fs::path arquivo = p.has_filename() ? p.filename() : fs::path("boleto");
    fPathNomeArquivo = std::string(qv::text::Apara((pasta / arquivo).string()));
  }
  return fPathNomeArquivo;
}

void TBoletoFCClass::SetNomeArquivo(std::string_view v) {
  fNomeArquivo = std::string(qv::text::Apara(v));
  fPathNomeArquivo.clear();
}

std::string TBoletoFCClass::ArquivoLogo() const {
  int numero = 0;
  if (fMotorBoleto) numero = fMotorBoleto->Banco().Numero();
  std::string n = std::to_string(numero);
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  const std::string raiz = (fs::path(DirLogo()) / n).string();
  std::error_code ec;
  if (fs::is_regular_file(raiz + ".png", ec)) return raiz + ".png";
  return raiz + ".bmp";
}

void TBoletoFCClass::CarregaLogo(std::string& picture, int NumeroBanco) const {
  if (OnObterLogo) {
    OnObterLogo(picture, NumeroBanco);
    return;
  }
  const std::string arquivo = ArquivoLogo();
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) return;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return;
  picture = std::move(bytes);
}

std::string TBoletoFCClass::DefineAceiteImpressao(const TTitulo& titulo) const {
  return Componente().Banco().BancoClass().DefineAceiteSN(titulo);
}

std::string TBoletoFCClass::MontarTituloRelatorio() const {
  const TMotorBoleto& c = Componente();
  const TCedente& ced = c.Cedente();
  return "Boleto - " + c.Banco().Nome() + " Ag:" + ced.Agencia() + "-" + ced.AgenciaDigito + " Conta:" + ced.Conta() +
         "-" + ced.ContaDigito;
}

std::string TBoletoFCClass::NomeArquivoPDFIndividual(const std::string& NomeBase, int AIndex) const {
  const auto& lista = Componente().ListadeBoletos();
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= lista.size())
    throw EBoletoException("Índice de boleto inválido: " + std::to_string(AIndex));
  const std::string doc = qv::text::SoDigitos(lista[static_cast<std::size_t>(AIndex)]->NumeroDocumento);
  if (NomeBase.empty()) return (fs::path(PastaAplicacao()) / (doc + ".pdf")).string();
  fs::path p(NomeBase);
  p.replace_extension();
  return p.string() + "_" + doc + ".pdf";
}

TMotorBoleto& TBoletoFCClass::Componente() const {
  if (!fMotorBoleto) throw EBoletoException("Componente não está associado a MotorBoleto");
  return *fMotorBoleto;
}

void TBoletoFCClass::ChecarImpressao() const {
  if (Componente().ListadeBoletos().empty()) throw EBoletoException("Lista de Boletos está vazia");
}

void TBoletoFCClass::Imprimir() { ChecarImpressao(); }

void TBoletoFCClass::Imprimir(std::ostream* AStream) {
  Componente();
  if (!AStream) throw EBoletoException("O fluxo de saída não pode ser nulo");
  ChecarImpressao();
}

std::string TBoletoFCClass::GerarPDF() {
  const std::string nome = NomeArquivo();
  if (nome.empty()) throw EBoletoException("NomeArquivo não especificado");
  Componente();
  const TBoletoFCFiltro filtro = Filtro;
  const bool preview = MostrarPreview, setup = MostrarSetup;
  const std::string impressora = PrinterName;
  Filtro = TBoletoFCFiltro::fiPDF;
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
      if (individual) SetNomeArquivo(nome);
    });
    ChecarImpressao();
    SetNomeArquivo(individual ? NomeArquivoPDFIndividual(nome, IndiceImprimirIndividual) : ComExtensao(nome, ".pdf"));
    Imprimir();
    resultado = NomeArquivo();
  }
  return resultado;
}

std::string TBoletoFCClass::GerarPDF(int AIndex) {
  const int antes = IndiceImprimirIndividual;
  Restaura volta([&] { IndiceImprimirIndividual = antes; });
  IndiceImprimirIndividual = AIndex;
  return GerarPDF();
}

void TBoletoFCClass::GerarPDF(std::ostream* AStream) {
  Componente();
  const TBoletoFCFiltro filtro = Filtro;
  const bool preview = MostrarPreview, setup = MostrarSetup;
  Restaura volta([&] {
    Filtro = filtro;
    MostrarPreview = preview;
    MostrarSetup = setup;
  });
  Filtro = TBoletoFCFiltro::fiPDF;
  MostrarPreview = MostrarSetup = false;
  Imprimir(AStream);
}

void TBoletoFCClass::GerarPDF(int AIndex, std::ostream* AStream) {
  const int antes = IndiceImprimirIndividual;
  Restaura volta([&] { IndiceImprimirIndividual = antes; });
  IndiceImprimirIndividual = AIndex;
  GerarPDF(AStream);
}

void TBoletoFCClass::Exportar(TBoletoFCFiltro filtro, const char* extensao) {
  const std::string nome = NomeArquivo();
  if (nome.empty()) throw EBoletoException("NomeArquivo não especificado");
  SetNomeArquivo(ComExtensao(nome, extensao));
  const TBoletoFCFiltro antes = Filtro;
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

void TBoletoFCClass::GerarHTML() { Exportar(TBoletoFCFiltro::fiHTML, ".html"); }

void TBoletoFCClass::GerarJPG() { Exportar(TBoletoFCFiltro::fiJPG, ".jpg"); }

}  // namespace qv::boleto
