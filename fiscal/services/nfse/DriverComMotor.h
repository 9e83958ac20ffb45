#pragma once
// TDriverComMotor: what the two service-invoice drivers do alike over their engines, whose
// components, note lists and printouts name their members the same way: the engine made and set up
// at its first use, the stored note loaded, printed, saved as PDF and mailed. Each driver derives
// from it with its own engine and sets that engine up; the member bodies are in
// DriverComMotorImpl.h, instantiated once by each driver's source.

#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/services/nfse/AcoesNFSe.h"

namespace qv::servicos {

template <class Motor, class Danfe, class Nota>
class TDriverComMotor : public TDriverNFSe {
 public:
  TDriverComMotor();
  ~TDriverComMotor() override;
  TDriverComMotor(const TDriverComMotor&) = delete;
  TDriverComMotor& operator=(const TDriverComMotor&) = delete;

  // The engine, set up from the logged company at the first call; a setting it refuses (a
  // municipality it does not serve, say) is raised here, before anything is filled.
  Motor& NFSe();
  Danfe& DANFE();

  void Imprimir(std::int64_t codigo) final;
  void ExportarPDF(std::int64_t codigo) final;
  void EnviaEmail(const TNFSe& nota) final;

  // What a successful send does after it ("Envio Simplificado" of the NFS-e settings).
  bool EnvioSimplificadoImprime = false;
  bool EnvioSimplificadoEnviaEmail = false;

 protected:
  // Sets the new engine up (and makes the printout) from the logged company.
  virtual void Configura() = 0;
  // The list holds the stored note of this key alone, loaded as printed; "XML da NFS-e não
  // localizado." when there is none.
  void CarregaArmazenada(std::int64_t codigo);
  // The stored XML of the record loaded into the list; the same refusal.
  void CarregaDoRegistro(const TNFSe& nota);
  // The note the municipality issued: the list's first confirmed entry with a number; nothing when
  // the list holds none.
  Nota* NotaEmitida();
  // That note, or the list's first entry when none is confirmed; nothing for an empty list.
  Nota* NotaRetornada();

  // Whatever the action, it ends with the engine's list empty.
  struct Limpa {
    Motor& m;
    ~Limpa();
  };

  std::unique_ptr<Motor> motor_;
  std::unique_ptr<Danfe> danfe_;
};

}  // namespace qv::servicos
