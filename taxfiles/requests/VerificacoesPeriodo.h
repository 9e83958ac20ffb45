#pragma once
// The checks of a period before a tax file or the monthly package is generated: documents of the
// period still unsent or in contingency, notes addressed to the company not yet entered, paid
// cash-desk orders without a receipt. Each check only counts and, when it finds any, asks whether to
// go on; a No stops the generation and leaves the window as it was. The window supplies the wait
// screen and the question (TInterfaceVerificacao); the counts come from the query catalogue.

#include <functional>
#include <string>

#include "platform/data/DateTime.h"

namespace qv::arquivosfiscais {

class TInterfaceVerificacao {
 public:
  virtual ~TInterfaceVerificacao() = default;
  virtual void MostraEspera(const std::string& texto, bool noTopo) = 0;
  virtual void FechaEspera() = 0;
  // A question with Yes and No (No the default); true only on Yes.
  virtual bool Pergunta(const std::string& texto) = 0;
};

// The kind text of the documents of the month issued in homologation, which the file leaves out.
inline constexpr const char* kHomologacao =
    " documento(s) do mês emitido(s) em homologação (ambiente de testes), que ficam fora do arquivo: ele leva só os "
    "documentos emitidos em produção.";

// The tax-file windows' checks for the month of [inicio, fim]: NFC-e, MD-e, NF-e, CT-e, then the
// documents issued in homologation, in that order, stopping at the first No. False when one was
// answered No.
bool VerificaPeriodoArquivoFiscal(TInterfaceVerificacao& ui, qv::data::Date inicio, qv::data::Date fim);

// The monthly package's checks for its period: NFC-e, orders without NFC-e, MD-e (brought up to date
// once through `atualizaMDe` when the manifest's last query is older than the period's end; its
// errors are ignored), NF-e, CT-e.
bool VerificaPeriodoFechamentoMensal(TInterfaceVerificacao& ui, qv::data::Date inicio, qv::data::Date fim,
                                     const std::function<void()>& atualizaMDe);

// The recipient manifest's quiet query of new documents (TMDeUtils), the refresh of the monthly check.
void AtualizaManifestoSilencioso();

}  // namespace qv::arquivosfiscais
