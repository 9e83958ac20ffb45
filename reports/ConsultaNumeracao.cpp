// Numbering and stored-XML members of the query catalogue.

#include "reports/Consulta.h"

#include "core/base/DAOUtils.h"
#include "platform/data/Base64.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "reports/ConsultaInterno.h"

#include <algorithm>

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace numeracao_detail {

// One grouped select of the highest number per series of a document class.
struct Fonte {
  // Names of a class and two of its attributes, which SelectMaiorNumero joins with a dot and
  // splices into the statement unquoted. They are views, so the text behind them must outlive the
  // Fonte; the callers here pass literals.
  std::string_view classe, serie, numero;
  // A series kept as text is compared as text and answered as a number, as the other side's.
  bool serieTexto = false;
};

// For TNFe and series 3 this gives SELECT TNFe.SERIENOTA , MAX( TNFe.NUMERONFE ) AS NUMERO,
// limited to the company, the environment and TNFe.SERIENOTA = 3, grouped by column 1. The text
// starts and ends with a space, because callers put UNION or ORDER BY directly against it.
std::string SelectMaiorNumero(const Fonte& f, const std::string& ambiente, int pSerie) {
  const std::string c(f.classe), s = c + "." + std::string(f.serie), n = c + "." + std::string(f.numero);
  // The cast brings a text series to the integer type of the other select; PostgreSQL refuses a
  // UNION whose columns are integer on one side and text on the other.
  std::string sql = " SELECT " + (f.serieTexto ? "CAST( " + s + " AS INTEGER )" : s) + " , MAX( " + n +
                    " ) AS NUMERO FROM " + c + " WHERE " + c + ".CODEMPRESA = " + Empresa() + " AND " + c +
                    ".AMBIENTE = " + ambiente + " ";
  // A series of -1 means any series, so the condition is left out and the grouping yields one row
  // per series.
  if (pSerie != -1)
    sql += "AND " + s + " = " + (f.serieTexto ? "'" + std::to_string(pSerie) + "'" : std::to_string(pSerie)) + " ";
  return sql + "GROUP BY 1 ";
}

// Each side yields at most one row per series, so a series with both voided and issued numbers can
// appear twice, say (1,50) and (1,60). The final ORDER BY sorts the whole union by series and then
// number; UltimoNumeroLido counts on that when it takes the last row for a single series.
std::string SelectNumeracao(const Fonte& inutilizada, const Fonte& emitida, TAmbienteDocumento documento,
                            int pSerie) {
  const std::string ambiente = std::to_string(TConsulta::Ambiente(documento));
  return SelectMaiorNumero(inutilizada, ambiente, pSerie) + "UNION" + SelectMaiorNumero(emitida, ambiente, pSerie) +
         "ORDER BY 1,2 ";
}

// The NF-e's numbering: its voided numbers beside its notes.
std::string SelectNumeracaoNFe(int pSerie) {
  return SelectNumeracao({"TNFeInutilizada", "SERIE", "NUMERONFE"}, {"TNFe", "SERIENOTA", "NUMERONFE"}, adNFe, pSerie);
}

}  // namespace numeracao_detail

using namespace numeracao_detail;

// ---------------------------------------------------------------- document numbers

void TConsulta::DefineUltimoNumero(qv::data::DataSet& ds, bool rps) {
  // Closes the dataset and drops its old fields first, so one that already served another query
  // can be passed in. The order of the fields is a contract: UltimoNumeroLido reads them by
  // position, 0 and 1 for the document, 2 and 3 for the RPS.
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef("SERIE", ftInteger);
  ds.AddFieldDef("NUMERO", ftInteger);
  if (rps) {
    ds.AddFieldDef("SERIERPS", ftInteger);
    ds.AddFieldDef("NUMERORPS", ftInteger);
  }
  ds.CreateDataSet();
}

// Runs a numbering select from start to end: dataset, translation of class names to SQL,
// execution, reading. The rows must be in ds when RodaAgora returns, since they are read on the
// next line. rps has to agree with the number of columns in sql, two or four.
TResultArrayInteger TConsulta::UltimoNumero(const std::string& sql, int pSerie, int vazioSerie, bool rps) {
  qv::data::DataSet ds;
  DefineUltimoNumero(ds, rps);
  const std::string convertido = ConverteClasseToSQL(Maiusculas(sql));
  RodaAgora([&] {
    TConsulta q;
    q.ExecutaRelatorio(ds, convertido);
  });
  return UltimoNumeroLido(ds, pSerie, vazioSerie, rps);
}

TResultArrayInteger TConsulta::UltimoNumeroLido(qv::data::DataSet& ds, int pSerie, int vazioSerie, bool rps) {
  // Fields are narrowed to int in this one place, with the field name passed along to identify the
  // value.
  auto valor = [&](int campo) { return qv::text::Estreito<int>(ds.Fields(campo).AsInteger(), ds.Fields(campo).FieldName()); };
  // With nothing stored the number is 0 and the series is the one asked for, or vazioSerie when
  // any would do. GetNumeroCte(5) then gives {5, 0} and GetNumeroCte(-1) gives {1, 0}.
  if (ds.IsEmpty()) {
    const int serie = pSerie == -1 ? vazioSerie : pSerie;
    return rps ? TResultArrayInteger{serie, 0, 0, 0} : TResultArrayInteger{serie, 0};
  }
  // One series was asked for, so the rows differ only in their numbers and the sort puts the
  // highest last. The RPS pair comes from that same row.
  if (pSerie != -1) {
    ds.Last();
    return rps ? TResultArrayInteger{valor(0), valor(1), valor(2), valor(3)} : TResultArrayInteger{valor(0), valor(1)};
  }
  // Any series: the highest series, then the highest number within it (the RPS pair likewise).
  int serie = 0, numero = 0, serieRps = 0, numeroRps = 0;
  // Makes the first row count whatever its series is; compared with the initial 0 alone, a
  // negative series would be passed over.
  bool primeiro = true;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Rows (1,50), (1,60), (2,7) lead to {2, 7}: a higher series replaces the number even when its
    // own is lower, and only an equal series compares numbers.
    if (primeiro || valor(0) > serie) serie = valor(0), numero = valor(1);
    else if (valor(0) == serie) numero = std::max(numero, valor(1));
    // The RPS pair is followed on its own, so it may come from a different row than the document's
    // pair.
    if (rps) {
      if (primeiro || valor(2) > serieRps) serieRps = valor(2), numeroRps = valor(3);
      else if (valor(2) == serieRps) numeroRps = std::max(numeroRps, valor(3));
    }
    primeiro = false;
  }
  return rps ? TResultArrayInteger{serie, numero, serieRps, numeroRps} : TResultArrayInteger{serie, numero};
}

// GetNumeroNFe in three steps, for a caller that runs the query itself: this builds the statement,
// LeNumeroNFe fetches the rows and NumeroNFeLido reads them. Give the first and the last the same
// pSerie, as it decides both the filter and the way the rows are read.
std::string TConsulta::SqlNumeroNFe(int pSerie) {
  return ConverteClasseToSQL(Maiusculas(SelectNumeracaoNFe(pSerie)));
}

// Expects SQL already converted, as SqlNumeroNFe returns it, and executes on this object instead
// of a TConsulta of its own.
void TConsulta::LeNumeroNFe(const std::string& sql, qv::data::DataSet& ds) {
  DefineUltimoNumero(ds, false);
  ExecutaRelatorio(ds, sql);
}

TResultArrayInteger TConsulta::NumeroNFeLido(qv::data::DataSet& ds, int pSerie) {
  return UltimoNumeroLido(ds, pSerie, 0, false);
}

// An NF-e with nothing stored falls back to series 0, where the other documents here fall back to
// series 1.
TResultArrayInteger TConsulta::GetNumeroNFe(int pSerie) {
  return UltimoNumero(SelectNumeracaoNFe(pSerie), pSerie, 0, false);
}

TResultArrayInteger TConsulta::GetNumeroCte(int pSerie) {
  return UltimoNumero(
      SelectNumeracao({"TCteInutilizado", "SERIECTE", "CODIGOCTE"}, {"TCte", "SERIE", "NUMERO"}, adCTe, pSerie), pSerie,
      1, false);
}

// The trailing true marks the series of TCTeOS as text: it is cast in the select list and compared
// with a quoted value, while the voided side stays an integer.
TResultArrayInteger TConsulta::GetNumeroCTeOS(int pSerie) {
  return UltimoNumero(
      SelectNumeracao({"TCTeOSInutilizado", "SERIECTE", "CODCTEOS"}, {"TCTeOS", "SERIE", "NUMERO", true}, adCTeOS,
                      pSerie),
      pSerie, 1, false);
}

// Reads one class alone, without a voided side, so the ORDER BY that SelectNumeracao would add is
// appended here.
TResultArrayInteger TConsulta::GetNumeroSerieMDFe(int pSerie) {
  const std::string ambiente = std::to_string(Ambiente(adMDFe));
  return UltimoNumero(SelectMaiorNumero({"TMDFe", "SERIE", "NUMERO"}, ambiente, pSerie) + "ORDER BY 1,2 ", pSerie, 1,
                      false);
}

TResultArrayInteger TConsulta::GetNumeroNFSe(int pSerie) {
  const std::string ambiente = std::to_string(Ambiente(adNFSe));
  // The series arrives as an expression, not a column name, so that the text series of TNFSe is
  // compared with pSerie after its conversion to an integer.
  auto restricao = [&](const std::string& c, const std::string& serie) {
    std::string r = "WHERE " + c + ".CODEMPRESA = " + Empresa() + " AND " + c + ".AMBIENTE = " + ambiente + " ";
    if (pSerie != -1) r += "AND " + serie + " = " + std::to_string(pSerie) + " ";
    return r;
  };
  // Rows per RPS: an NFS-e whose RPS pair is 0 counts its own series and number as the RPS's. The
  // note's series are text holding digits; the voided numbers' are integers.
  const std::string serie = "public.nfs_serie_inteira( TNFSe.SERIE ) ",
                    serieRps = "NULLIF( public.nfs_serie_inteira( TNFSe.SERIERPS ) ,0) ";
  // Grouping by the RPS pair keeps one row per RPS. A note of series 1, number 50, with RPS 0/0
  // becomes (1, 50, 1, 50): NULLIF turns each 0 into null and COALESCE then takes the note's own
  // value.
  const std::string sql =
      " SELECT TNFSeInutilizada.SERIE , MAX( TNFSeInutilizada.NUMERO ) AS NUMERO , TNFSeInutilizada.SERIE AS SERIERPS "
      ", TNFSeInutilizada.NUMERO AS NUMERORPS FROM TNFSeInutilizada " +
      restricao("TNFSeInutilizada", "TNFSeInutilizada.SERIE") + "GROUP BY 1,3,4 UNION SELECT " + serie +
      "AS SERIE , MAX( TNFSe.NUMERO ) AS NUMERO , COALESCE( " + serieRps + ", " + serie +
      ") AS SERIERPS , COALESCE( NULLIF( TNFSe.NUMERORPS ,0), TNFSe.NUMERO ) AS NUMERORPS FROM TNFSe " +
      restricao("TNFSe", serie) + "GROUP BY 1,3,4 ORDER BY 1,2 ";
  return UltimoNumero(sql, pSerie, 1, true);
}

// Gives the highest sequence stored for this document, not the next one. MAX without GROUP BY
// returns a row even when there is no letter yet, holding null.
int TConsulta::GetNumeroCartaDeCorrecaoCte(std::int64_t pCTE) {
  return LeInteiro(*this,
                   " SELECT MAX( TCTeCartaDeCorrecao.SEQUENCIA ) AS SEQUENCIA FROM TCTeCartaDeCorrecao WHERE "
                   "TCTeCartaDeCorrecao.CODEMPRESA = " +
                       Empresa() + " AND TCTeCartaDeCorrecao.CODCTE = " + std::to_string(pCTE) + " ",
                   true);
}

int TConsulta::GetNumeroCartaDeCorrecaoCteOs(std::int64_t pCTEOs) {
  return LeInteiro(*this,
                   " SELECT MAX( TCteOSCartaDeCorrecao.SEQUENCIA ) AS SEQUENCIA FROM TCteOSCartaDeCorrecao WHERE "
                   "TCteOSCartaDeCorrecao.CODEMPRESA = " +
                       Empresa() + " AND TCteOSCartaDeCorrecao.CODCTEOS = " + std::to_string(pCTEOs) + " ",
                   true);
}

// Yields the highest sequence already stored, and 0 when there is none thanks to the COALESCE; it
// adds nothing to it.
int TConsulta::GetProximaSequenciaCCe(std::int64_t pCodigoNfe) {
  return LeInteiro(*this,
                   " SELECT COALESCE( MAX( TCartaCorrecaoNFe.SEQUENCIAEVENTO ) ,0) AS SEQUENCIA FROM TCartaCorrecaoNFe "
                   "WHERE TCartaCorrecaoNFe.CODIGONFE = " +
                       SqlTexto(std::to_string(pCodigoNfe)) + " ",
                   true);
}

int TConsulta::ProximoNumero(std::string_view documento) {
  // The server keeps one counter per document kind and company and hands out the next number
  // under a row lock, starting above the highest number already stored.
  const int n = LeInteiro(*this,
                          "SELECT proximo_numero_documento(" + SqlTexto(documento) + ", " + Empresa() +
                              ") AS NUMERO",
                          false);
  // A result of zero or less is answered as 1, so callers get a positive number in every case.
  return n > 0 ? n : 1;
}

// Each call asks the server to hand out a number, so call these once per document and not just to
// look at the next value.
int TConsulta::GetNumeroPedido() { return ProximoNumero("PEDIDO"); }
int TConsulta::GetNumeroOrcamento() { return ProximoNumero("ORCAMENTO"); }
int TConsulta::GetNumeroRomaneio() { return ProximoNumero("ROMANEIO"); }

// ---------------------------------------------------------------- recipient manifest NSU

namespace numeracao_detail {

// The NSU of a row as a number; a text that is not one is left out instead of failing the statement.
std::string NsuNumerico(const std::string& classe) {
  // Up to 18 digits always fit a BIGINT, whose largest value has 19. Other text gives null, which
  // MIN, MAX and the equality tests pass over.
  return "CASE WHEN " + classe + ".NSU ~ '^[0-9]{1,18}$' THEN CAST( " + classe + ".NSU AS BIGINT ) END";
}

}  // namespace numeracao_detail

// Finds the highest NSU as a number, since as text "9" would sort above "10", and returns it as
// exactly 14 digits: 123 becomes 00000000000123. A company without any gets 14 zeros.
std::string TConsulta::GetUltimoNSU() {
  qv::data::DataSet ds;
  ds.AddFieldDef("NSU", ftString, 30);
  ds.CreateDataSet();
  const std::string sql = ConverteClasseToSQL(Maiusculas(" SELECT MAX( " + NsuNumerico("TMDe") +
                                                         " ) AS NSU FROM TMDe WHERE TMDe.CODEMPRESA = " + Empresa() +
                                                         " AND TMDe.NSU <> '-1' "));
  RodaAgora([&] {
    TConsulta q;
    q.ExecutaRelatorio(ds, sql);
  });
  std::string nsu = ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  // Trims spaces at both ends. On blank text the first erase empties the string, and the second
  // then works out to position 0 and has nothing to remove.
  nsu.erase(0, nsu.find_first_not_of(' '));
  nsu.erase(nsu.find_last_not_of(' ') + 1);
  // A longer value keeps its last 14 digits; this test also keeps 14 - nsu.size() below from
  // wrapping around, as size() is unsigned.
  if (nsu.size() > 14) return nsu.substr(nsu.size() - 14);
  return std::string(14 - nsu.size(), '0') + nsu;
}

// Lists the gaps between the lowest and highest NSU of the last 365 days, highest first and at
// most 15. With 10, 11 and 14 stored and 12 in TManifestoControleNSU, only 13 is returned. The
// date limit shapes the range alone: an older row still counts as present. Without rows the bounds
// are null and generate_series yields nothing.
bool TConsulta::Busca20UltimosNSUFaltantes(qv::data::DataSet& pCds) {
  const std::string empresa = SqlTexto(Empresa());
  const std::string sql =
      " SELECT g.nsu AS NSUFALTANTES FROM ( SELECT MIN( " + NsuNumerico("TMDe") + " ) AS menor , MAX( " +
      NsuNumerico("TMDe") + " ) AS maior FROM TMDe WHERE TMDe.CODEMPRESA = " + empresa +
      " AND TMDe.NSU <> '-1' AND TMDe.DATAEMISSAO >= current_date - 365 AND TMDe.DATAEMISSAO < current_date + 1 ) "
      "AS faixa , generate_series( faixa.menor , faixa.maior ) AS g(nsu) WHERE NOT EXISTS ( SELECT 1 FROM TMDe WHERE "
      "TMDe.CODEMPRESA = " +
      empresa + " AND " + NsuNumerico("TMDe") +
      " = g.nsu ) AND NOT EXISTS ( SELECT 1 FROM TManifestoControleNSU WHERE TManifestoControleNSU.CODEMPRESA = " +
      empresa + " AND " + NsuNumerico("TManifestoControleNSU") + " = g.nsu ) ORDER BY 1 DESC LIMIT 15 ";
  return ExecutaRelatorio(pCds, ConverteClasseToSQL(sql));
}

// ---------------------------------------------------------------- stored XML

std::unique_ptr<TCampos> TConsulta::GetXML(std::string_view classe, std::string_view coluna,
                                           std::string_view marcador, const Variant& codigo, bool pEncode) {
  // The single memo field receives the one column of the select by position, as the encoded form
  // has no alias.
  qv::data::DataSet ds;
  ds.AddFieldDef("XML", ftMemo);
  ds.CreateDataSet();
  const std::string c = std::string(classe) + "." + std::string(coluna);
  TConsulta q;
  // The key travels as a Variant because TCFe is looked up by a text code and the other classes by
  // an integer. The filter sits on q, so the same q must also build the WHERE text below.
  q.SetFiltro(std::string(classe) + ".CODIGO", tcIgual, codigo);
  // The column's UTF-8 bytes; a text cast to bytea would read its backslashes as escapes.
  std::string sql = pEncode ? " SELECT encode( convert_to( " + c + " , 'UTF8') , 'base64') FROM " + std::string(classe) + " "
                            : " SELECT " + c + " FROM " + std::string(classe) + " ";
  // Only the select passes through the conversion; the WHERE is appended afterwards, so the case
  // of a text key is not touched by Maiusculas.
  sql = q.ConverteClasseToSQL(Maiusculas(sql));
  std::string filtro;
  q.MontaFiltroClasse(filtro);
  sql += " WHERE " + filtro;
  RodaAgora([&] { q.ExecutaRelatorio(ds, sql); });

  auto r = std::make_unique<TCampos>();
  std::string valor = ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  // The column may hold plain XML or its Base64, and the first characters tell them apart. Plain
  // XML opens with "<", which is not a Base64 character, so it does not match and is returned as
  // stored. With pEncode the caller wants Base64, so nothing is decoded.
  if (!pEncode && valor.size() >= marcador.size() && valor.compare(0, marcador.size(), marcador) == 0)
    valor = TDAOUtils::DecodificaXML(valor);
  // A document that is not found gives a TCampos with empty text, not a null pointer, so callers
  // must test the value.
  r->SetValor(Variant(std::move(valor)));
  r->SetTipoCampo(ftMemo);
  return r;
}

// "PD94" opens the Base64 of an XML declaration, "PHBy" that of a processed event's root tag.
std::unique_ptr<TCampos> TConsulta::GetXMLNFe(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TNFe", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLNFeEvento(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TNFe", "XMLEVENTO", "PHBy", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLNFCe(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TNFCe", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLNFSe(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TNFSe", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLCFe(const std::string& pCodigo, bool pEncode) {
  return GetXML("TCFe", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLCTe(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TCte", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLCTeEvento(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TCte", "XMLEVENTO", "PHBy", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLCTeOS(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TCTeOS", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLCTeOSEvento(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TCTeOS", "XMLEVENTO", "PHBy", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLMDFe(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TMDFe", "XML", "PD94", Variant(pCodigo), pEncode);
}
std::unique_ptr<TCampos> TConsulta::GetXMLMDFeEvento(std::int64_t pCodigo, bool pEncode) {
  return GetXML("TMDFe", "XMLEVENTO", "PHBy", Variant(pCodigo), pEncode);
}
// Takes no pEncode, so the result is XML text, decoded if it was stored as Base64.
std::unique_ptr<TCampos> TConsulta::GetXMLNotaManifesto(std::int64_t pCodigo) {
  return GetXML("TMDe", "XML", "PD94", Variant(pCodigo), false);
}

}  // namespace qv::reports
