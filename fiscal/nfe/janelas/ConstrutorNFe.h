#pragma once
// The one way another window turns its documents into a new NF-e: it drives the NF-e window through
// the same steps whatever the origin, so that every note gets the same header defaults, item tax
// calculations and totals. The building window writes its own fields between the steps; nothing is
// saved here: the note stays on the window in the insert state, and its save marks the origins.

#include <cstdint>
#include <string>
#include <vector>

#include "fiscal/nfe/registro/OrigemNFe.h"

class QWidget;

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

class TConstrutorNFe {
 public:
  // Opens the NF-e window (or brings the open one forward) under the wait screen `espera`, names the
  // origin in its flags, puts it in the insert state and writes the new note's defaults. The window
  // belongs to the main window unless `dono` is given: a building window may close before it.
  TConstrutorNFe(TipoOrigemNFe tipo, std::string espera, QWidget* dono = nullptr);
  // Closes the wait screen, also when the building stopped half-way.
  ~TConstrutorNFe();
  TConstrutorNFe(const TConstrutorNFe&) = delete;
  TConstrutorNFe& operator=(const TConstrutorNFe&) = delete;

  // False when the window could not be opened or the user gave up numbering a new series.
  bool Aberta() const { return janela_ != nullptr; }
  TForm_Cadastro_NFe& Janela() const { return *janela_; }

  // The origin's key, or its keys as the parenthesised list.
  void Origem(std::int64_t codigo);
  void Origens(const std::vector<std::int64_t>& codigos);
  // The recipient of that external code; false (told to the user) when there is none.
  bool Destinatario(std::int64_t codigoExterno);
  // The same from the rows LeDestinatario poured (read in the caller's own request).
  bool Destinatario(const qv::data::DataSet& lido);
  // Queues the read of the person of that external code in the session's network (the whole row
  // Destinatario takes) into `lido`: inside a read batch it joins the batch's request.
  static void LeDestinatario(std::int64_t codigoExterno, qv::data::DataSet& lido);
  // A new item row (numbered after the last one) for the building window to write.
  void NovoItem();
  // The item row written: total, ICMS, IPI and (outside the Simples Nacional) PIS and COFINS
  // computed by the kernel, then posted.
  void FechaItem();
  // The first item, the header CFOP rules and the note's totals.
  void Conclui();

  // Around a question of the building window's own.
  void EscondeEspera();
  void MostraEspera();

 private:
  TForm_Cadastro_NFe* janela_ = nullptr;
  TipoOrigemNFe tipo_;
  bool itensDesligados_ = false;
  std::string espera_;
};

}  // namespace qv::nfe
