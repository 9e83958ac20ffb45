#pragma once
// What a builder asks of whoever runs it while it makes a note: the window answers with its dialogs
// and wait screen, a test or the server with none. The builder never opens a window itself, so the
// same build runs on a screen and off one.

#include <cstdint>
#include <string>

namespace qv::nfe {

class TRespostasMontagem {
 public:
  virtual ~TRespostasMontagem() = default;
  // Before the building: a note being typed on an open NF-e window would be lost. False keeps it
  // (nothing is built).
  virtual bool LiberaNotaEmDigitacao() = 0;
  // A notice the user must read before the building goes on (a missing stock place, a total rule).
  virtual void Avisa(const std::string& texto) = 0;
  // A yes-or-no question of the origin's own; false is "no".
  virtual bool Confirma(const std::string& pergunta) = 0;
  // The CFOP key the tax-substitution items take: `texto` says why it is asked, `sugestao` the
  // preselected choice (1 without substitution charged, 2 with it). 0: none chosen.
  virtual std::int64_t EscolheCfopST(const std::string& texto, int sugestao) = 0;
  // The recipient the user picks among the session network's persons, once told `aviso`: the
  // person's external code, 0 when none was picked.
  virtual std::int64_t EscolheDestinatario(const std::string& aviso) = 0;
  // The wait screen over a long build: shown with its text, or hidden (also around a question).
  virtual void Espera(bool mostra, const std::string& texto) = 0;
};

// The answers the program gives where no one installed others: no open note, every question "no",
// no recipient picked, no wait screen, and the notices kept in order for the caller to read.
class TRespostasSemJanela : public TRespostasMontagem {
 public:
  bool LiberaNotaEmDigitacao() override { return true; }
  void Avisa(const std::string& texto) override { avisos += texto + "\n"; }
  bool Confirma(const std::string&) override { return false; }
  std::int64_t EscolheCfopST(const std::string&, int) override { return 0; }
  std::int64_t EscolheDestinatario(const std::string&) override { return 0; }
  void Espera(bool, const std::string&) override {}

  std::string avisos;
};

// The answers builders take by default: the ones the windows installed (RegistraJanelasNFe), else
// a TRespostasSemJanela of the program's own.
TRespostasMontagem& RespostasInstaladas();
// Installs (or, with null, removes) the default answers; the caller keeps them alive.
void InstalaRespostas(TRespostasMontagem* respostas);

}  // namespace qv::nfe
