/*
 * Bodies shared by the invoice drivers, which keep one engine and one printout for the driver's
 * life. Each public action reaches the engine through NFSe(), which runs the derived driver's
 * Configura() at the first call, then loads one stored note into the engine's list and works on it
 * there. The list is shared state, so an action holds a Limpa guard that empties it on return and
 * on a throw alike. Pointers returned by NotaEmitida() and NotaRetornada() point into that list
 * and end with it.
 */
#pragma once
// The bodies of TDriverComMotor, included by each driver's source, which instantiates them over its
// engine. Nothing else includes this file.

#include "fiscal/services/nfse/DriverComMotor.h"

#include "core/base/Erros.h"
#include "core/gui/PesquisaUseCase.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <filesystem>

namespace qv::servicos {

template <class Motor, class Danfe, class Nota>
TDriverComMotor<Motor, Danfe, Nota>::TDriverComMotor() = default;

template <class Motor, class Danfe, class Nota>
TDriverComMotor<Motor, Danfe, Nota>::~TDriverComMotor() = default;

template <class Motor, class Danfe, class Nota>
TDriverComMotor<Motor, Danfe, Nota>::Limpa::~Limpa() {
  m.NotasFiscais().Clear();
}

template <class Motor, class Danfe, class Nota>
Motor& TDriverComMotor<Motor, Danfe, Nota>::NFSe() {
  // Configura() runs while motor_ is already set, so a nested call to NFSe() from it gets the new
  // engine and does not start again.
  if (!motor_) {
    motor_ = std::make_unique<Motor>();
    try {
      Configura();
    } catch (...) {
      // A half-configured engine is not kept: the next call finds motor_ null and sets up afresh.
      // The printout goes before the engine, as it also does when the members are destroyed.
      danfe_.reset();
      motor_.reset();
      throw;
    }
  }
  return *motor_;
}

template <class Motor, class Danfe, class Nota>
Danfe& TDriverComMotor<Motor, Danfe, Nota>::DANFE() {
  // Called for its effect: danfe_ is made by Configura(), so it is null until the engine has been
  // set up.
  NFSe();
  return *danfe_;
}

template <class Motor, class Danfe, class Nota>
void TDriverComMotor<Motor, Danfe, Nota>::CarregaArmazenada(std::int64_t codigo) {
  auto& notas = NFSe().NotasFiscais();
  notas.Clear();
  const auto xml = qv::reports::TConsulta().GetXMLNFSe(codigo, false);
  const std::string texto = xml && !xml->Valor().IsEmptyOrNull() ? xml->Valor().AsString() : std::string();
  if (texto.empty() || !notas.LoadFromString(TNFSe::XmlArmazenado(texto), true))
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
}

template <class Motor, class Danfe, class Nota>
void TDriverComMotor<Motor, Danfe, Nota>::CarregaDoRegistro(const TNFSe& nota) {
  auto& notas = NFSe().NotasFiscais();
  notas.Clear();
  const std::string xml = TNFSe::XmlArmazenado(nota.GetCampo("XML").AsString());
  if (xml.empty() || !notas.LoadFromString(xml, false) || !notas.Count())
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
}

template <class Motor, class Danfe, class Nota>
Nota* TDriverComMotor<Motor, Danfe, Nota>::NotaEmitida() {
  auto& l = NFSe().NotasFiscais();
  // With entries unconfirmed, confirmed without a number, and confirmed with number 15, the third
  // is returned.
  for (std::size_t i = 0; i < static_cast<std::size_t>(l.Count()); ++i)
    if (l.Items(i).Confirmada && !l.Items(i).NFSe().Numero.empty()) return &l.Items(i);
  return nullptr;
}

template <class Motor, class Danfe, class Nota>
Nota* TDriverComMotor<Motor, Danfe, Nota>::NotaRetornada() {
  if (auto* n = NotaEmitida()) return n;
  auto& l = NFSe().NotasFiscais();
  return l.Count() ? &l.Items(0) : nullptr;
}

template <class Motor, class Danfe, class Nota>
void TDriverComMotor<Motor, Danfe, Nota>::Imprimir(std::int64_t codigo) {
  Limpa limpa{NFSe()};
  CarregaArmazenada(codigo);
  NFSe().NotasFiscais().Imprimir();
}

template <class Motor, class Danfe, class Nota>
void TDriverComMotor<Motor, Danfe, Nota>::ExportarPDF(std::int64_t codigo) {
  Limpa limpa{NFSe()};
  // The folder is asked before the note is loaded, so giving up prints nothing. The chosen folder
  // stays in the printout and is the one proposed next time.
  const std::string pasta = qv::core::gui::TBuscaDiretorioUseCase::executar(DANFE().PathPDF());
  if (pasta.empty()) return;
  DANFE().SetPathPDF(pasta);
  CarregaArmazenada(codigo);
  NFSe().NotasFiscais().ImprimirPDF();
  if (qv::ui::service().message(
          qv::ui::MessageKind::Question,
          QString::fromStdString("Salvo com sucesso na pasta:\n" + pasta + "\nDeseja abrir a pasta do arquivo?")))
    qv::core::gui::TAbreDiretorioUseCase::executar(pasta);
}

template <class Motor, class Danfe, class Nota>
void TDriverComMotor<Motor, Danfe, Nota>::EnviaEmail(const TNFSe& r) {
  namespace fs = std::filesystem;
  const auto destino = apoio::DestinoEmail(r);
  if (!destino) return;
  auto& motor = NFSe();
  Limpa limpa{motor};
  qv::nfe::driver::Espera espera("Enviando NFSe, aguarde...");
  CarregaDoRegistro(r);
  // Not null here: CarregaDoRegistro() has refused an empty list. It stays valid until limpa
  // clears the list at the end.
  auto* nota = NotaRetornada();

  // The XML as the municipality gave it and the DANFSe go out from a folder of their own.
  const fs::path pasta = qv::os::InstallRoot::DFe() / "NFSe" / "XML" / "Email";
  fs::create_directories(pasta);
  const std::string arquivoXml = (pasta / (motor.GetNumID(&nota->NFSe()) + "-nfse.xml")).string();
  qv::text::GravaArquivo(arquivoXml, TNFSe::XmlArmazenado(r.GetCampo("XML").AsString()));
  auto& danfe = DANFE();
  // Puts the printout's own folder back even when the printing or the mail throws, so that a later
  // ExportarPDF() does not propose the mail folder.
  struct Volta {
    Danfe& d;
    std::string pasta;
    ~Volta() { d.SetPathPDF(pasta); }
  } volta{danfe, danfe.PathPDF()};
  danfe.SetPathPDF(pasta.string());
  danfe.ImprimirDANFSePDF(&nota->NFSe());
  apoio::EnviaEmailNota(r, *destino, {arquivoXml, danfe.ArquivoPDF()});
}

}  // namespace qv::servicos
