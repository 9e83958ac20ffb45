/*
 * Derives the contingency key of a CT-e. The taker is resolved first, because its tax number,
 * state and municipality feed the shared key builder together with the emission form, the service
 * value, the ICMS and the day of issue. An empty key is turned into an exception, so a caller
 * never receives a blank one.
 */
#include "engines/cte/printouts/CTeImpressaoFonte.h"

#include "engines/cte/CTeException.h"
#include "engines/core/dfe/ContingencyKey.h"
#include "engines/core/dfe/DfeKind.h"

namespace printouts {

namespace {

struct Tomador {
  std::string CNPJCPF, UF;
  int cMun = 0;
};

// Model 67 names its taker in toma. Otherwise a toma4 with a tax number wins over the toma03 code,
// which points at one of the document's parties; the default covers the sender and unlisted codes.
Tomador TomadorDoConhecimento(const cte::TCTe& c) {
  if (c.ide.modelo == 67) return {c.toma.CNPJCPF, c.toma.enderToma.UF, c.toma.enderToma.cMun};
  if (!c.ide.toma4.CNPJCPF.empty())
    return {c.ide.toma4.CNPJCPF, c.ide.toma4.enderToma.UF, c.ide.toma4.enderToma.cMun};
  switch (c.ide.toma03.Toma) {
    case cte::tmExpedidor: return {c.exped.CNPJCPF, c.exped.enderExped.UF, c.exped.enderExped.cMun};
    case cte::tmRecebedor: return {c.receb.CNPJCPF, c.receb.enderReceb.UF, c.receb.enderReceb.cMun};
    case cte::tmDestinatario: return {c.dest.CNPJCPF, c.dest.enderDest.UF, c.dest.enderDest.cMun};
    default: return {c.rem.CNPJCPF, c.rem.enderReme.UF, c.rem.enderReme.cMun};
  }
}

}  // namespace

std::string ChaveContingenciaCTe(const cte::TCTe& c) {
  const Tomador t = TomadorDoConhecimento(c);
  const auto tp = c.ide.tpEmis;
  const char digito = tp == dfeConversao::teContingencia || tp == dfeConversao::teDPEC ? '2'
                      : tp == dfeConversao::teFSDA                                       ? '5'
                                                                                         : '0';
  const std::string chave = dfe::ContingencyKey({
      .abroad = t.UF == "EX",
      .cMun = t.cMun,
      .emissionDigit = digito,
      .document = t.CNPJCPF,
      .value = c.vPrest.vTPrest,
      .ownTax = c.imp.ICMS.ICMS00.vICMS != 0,
      .otherTax = c.imp.ICMS.ICMSOutraUF.vICMSOutraUF != 0,
      .day = dfe::DecodeDateTime(c.ide.dhEmi).dia,
  });
  if (chave.empty())
    throw cte::ECTeException("CNPJ/CPF do tomador inválido para a chave de contingência: " + t.CNPJCPF);
  return chave;
}

}  // namespace printouts
