/*
 * Prepares the content that DACTE layouts share, as plain strings and lists without drawing
 * anything. Protocolo decides what the protocol area says from the emission form, the status and
 * the layout. Documentos flattens the several document lists of a CT-e into one sequence, whose
 * order later decides which side of a row each takes. QuantidadesCarga sorts the cargo's measures
 * into fixed columns. The a5 flag switches texts and cases between the two layouts, so a change
 * has to be checked for both values.
 */
#include "engines/cte/printouts/DACTeBlocos.h"

#include "engines/cte/CTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/printouts/Formatacao.h"
#include "platform/text/Texto.h"

namespace printouts::dacte {

namespace dc = dfeConversao;

const char* const kDeclaracao =
    "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR CUMPRIDO O PRESENTE "
    "CONTRATO DE TRANSPORTE";
const char* const kAvisoAereo =
    "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica (Lei 7.565 de "
    "19/12/1986), especificamente pelas regras relativas a responsabilidade Civil prevista nos artigos 193, 241, "
    "244, 262 e 264, de cujo teor o Expedidor / Remetente declara concordar e ter plena ciência. O Expedidor / "
    "Remetente aceita como corretas todas as especificações impressas, manuscritas, datilografadas ou carimbadas "
    "neste conhecimento, certificando que os artigos perigosos descritos pela regulamentação da I.C.A.O. foram "
    "devidamente informados e acondicionados para transporte Aéreo.";

std::vector<std::string> LinhasEmitente(const TCTeDACTeRL& d, const cte::TCTe& c, bool prefixos) {
  const cte::TEnderEmit& en = c.emit.enderEmit;
  // A street number of "0" stands for none and is dropped together with its comma, so "Rua A" and
  // "0" give "Rua A".
  std::vector<std::string> linhas{en.xLgr + (en.nro == "0" ? "" : ", " + en.nro)};
  if (!qv::text::Apara(en.xCpl).empty()) linhas.push_back(en.xCpl);
  if (!qv::text::Apara(en.xBairro).empty()) linhas.push_back(en.xBairro);
  linhas.push_back("CEP: " + FormatarCEP(en.CEP) + " - " + en.xMun + " - " + en.UF);
  linhas.push_back("CNPJ: " + TfrmDACTeRL::FormatarCNPJCPF(c.emit.CNPJ, true));
  linhas.push_back("INSCRIÇÃO ESTADUAL: " + c.emit.IE);
  linhas.push_back("TELEFONE: " + FormatarFone(en.fone));
  if (!qv::text::Apara(d.Site).empty()) linhas.push_back((prefixos ? "SITE: " : "") + d.Site);
  if (prefixos && !qv::text::Apara(d.Email).empty()) linhas.push_back("E-MAIL: " + d.Email);
  return linhas;
}

std::string Quantidade(double v) { return FormatarFloat(",0.0000", v); }
std::string Valor(double v) { return FormatarFloat(",0.00", v); }
std::string Cfop(const cte::TCTe& c) { return FormatarFloat("0000", c.ide.CFOP) + " - " + c.ide.natOp; }
std::string Local(const std::string& xMun, const std::string& uf, int cMun) {
  return xMun + " - " + uf + " - " + FormatarFloat("000", cMun);
}

// The emission form chooses between the normal area and the contingency one. Paper forms turn
// normal once the status is 100, 101 or 110, while DPEC on A4 stays in contingency whatever the
// status.
AreaProtocolo Protocolo(const TCTeDACTeRL& d, const cte::TCTe& c, const std::string& protocoloFixo, bool a5) {
  AreaProtocolo a;
  const int cStat = c.procCTe.cStat;
  const auto tp = c.ide.tpEmis;
  const bool comStatus = cStat == 100 || cStat == 101 || cStat == 110;
  auto normal = [&] {
    a.consulta = !a5;
    if (cStat == 100) a.legenda = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
    else if (cStat == 101) a.legenda = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
    else if (cStat == 110) a.legenda = "PROTOCOLO DE DENEGAÇÃO DE USO";
    else if (a5) a.legenda = "N° PROTOCOLO";
    const std::string data = c.procCTe.dhRecbto > 0 ? FormatarDataHora(c.procCTe.dhRecbto) : std::string();
    // The fixed text replaces both number and date, and on the A4 layout alone. Without a receipt
    // date the number prints by itself, followed by the spacing.
    a.texto = !a5 && !protocoloFixo.empty() ? protocoloFixo : c.procCTe.nProt + "   " + data;
  };
  auto contingencia = [&] {
    a.consulta = false;
    a.legenda = "DADOS DO CT-E";
    // With no component behind the printout the key stays empty. With one, the call can raise, as
    // ChaveContingenciaCTe does for a taker whose tax number makes no key, and the page is then
    // not built.
    const std::string chave = d.MotorCTE() ? d.MotorCTE()->GerarChaveContingencia(c) : std::string();
    a.texto = FormatarChave(chave);
    if (!a5) a.chaveContingencia = chave;
    a.linhaContingencia = true;
  };
  const bool papel = tp == dc::teContingencia || tp == dc::teFSDA;
  // Forms that match no branch keep the defaults of AreaProtocolo: on A4 that means its caption,
  // no text and the consultation lines.
  if (tp == dc::teNormal || tp == dc::teSCAN || (!a5 && (tp == dc::teSVCRS || tp == dc::teSVCSP))) normal();
  else if (papel && comStatus) normal();
  else if (papel) contingencia();
  else if (tp == dc::teDPEC && !a5) {
    contingencia();
  } else if (tp == dc::teDPEC) {
    a.legenda = "NÚMERO DE REGISTRO DPEC";
    a.linhaContingencia = true;
  } else if (a5) {
    a.legenda = "N° PROTOCOLO";
  }
  return a;
}

std::vector<TDocumentoDACTe> Documentos(const cte::TCTe& c, bool a5) {
  std::vector<TDocumentoDACTe> docs;
  const cte::TInfDoc& inf = c.infCTeNorm.infDoc;
  const std::string rem = TfrmDACTeRL::FormatarCNPJCPF(c.rem.CNPJCPF);
  // In a 44-digit access key the document number takes positions 26 to 34, hence offset 25 and
  // length 9. A key shorter than 34 yields an empty number instead of a failing substr.
  auto numero = [](const std::string& chave) { return chave.size() >= 34 ? chave.substr(25, 9) : std::string(); };
  for (int i = 0; i < inf.infNF.Count(); ++i) docs.push_back({"NF", rem, inf.infNF[i].serie + "-" + inf.infNF[i].nDoc});
  for (int i = 0; i < inf.infNFe.Count(); ++i) {
    const std::string& k = inf.infNFe[i].chave;
    docs.push_back({"NF-E " + numero(k), FormatarChave(k), ""});
  }
  for (int i = 0; i < inf.infOutros.Count(); ++i) {
    const cte::TInfOutrosCollectionItem& o = inf.infOutros[i];
    const std::string desc(qv::text::Apara(o.descOutros));
    switch (o.tpDoc) {
      case cte::tdDeclaracao: docs.push_back({"DECLAR", rem, (a5 ? "Declaração Doc.: " : "N. Doc.: ") + o.nDoc}); break;
      case cte::tdDutoviario: docs.push_back({"DUTO", rem, "Dutoviário Doc.: " + o.nDoc}); break;
      case cte::tdCFeSAT:
        // The empty entry on A5 still takes a place in the list, so the documents after it keep
        // their side of the row.
        docs.push_back(a5 ? TDocumentoDACTe{} : TDocumentoDACTe{"CF-e SAT ", rem, "CF-e SAT.: " + o.nDoc});
        break;
      case cte::tdNFCe:
        // The key is read from descOutros, not nDoc. The spelling follows the side: an even count
        // so far puts it on the left as "NFC-e", an odd one on the right as "NFC-E".
        docs.push_back(a5 ? TDocumentoDACTe{}
                          : TDocumentoDACTe{std::string(docs.size() % 2 == 0 ? "NFC-e " : "NFC-E ") + numero(desc),
                                            FormatarChave(desc), ""});
        break;
      default:
        docs.push_back({"Outros", rem, desc.substr(0, a5 ? 20 : 25) + " Doc.: " + o.nDoc});
        break;
    }
  }
  // Indexed by the numeric value of tpDoc, so the order must follow that enumeration. A value
  // beyond the table, or a negative one made huge by the cast, prints as "Outros".
  static const char* const kAnteriores[] = {"CTRC", "CTAC", "ACT", "NF M7", "NF M27", "CAN", "CTMC", "ATRE",
                                            "DTA",  "CAI",  "CCPI", "CA",  "TIF",    "",    "Outros"};
  const cte::TDocAnt& ant = c.infCTeNorm.docAnt;
  for (int i = 0; i < ant.emiDocAnt.Count(); ++i) {
    const cte::TEmiDocAntCollectionItem& e = ant.emiDocAnt[i];
    const std::string doc = TfrmDACTeRL::FormatarCNPJCPF(e.CNPJCPF);
    for (int j = 0; j < e.idDocAnt.Count(); ++j) {
      const cte::TIdDocAntCollectionItem& id = e.idDocAnt[j];
      for (int k = 0; k < id.idDocAntPap.Count(); ++k) {
        const cte::TIdDocAntPapCollectionItem& p = id.idDocAntPap[k];
        const auto t = static_cast<std::size_t>(p.tpDoc);
        docs.push_back({t < std::size(kAnteriores) ? kAnteriores[t] : "Outros", doc, p.serie + "-" + p.nDoc});
      }
      for (int k = 0; k < id.idDocAntEle.Count(); ++k) docs.push_back({"CT-E", FormatarChave(id.idDocAntEle[k].chCTe), ""});
    }
  }
  return docs;
}

Quantidades QuantidadesCarga(const cte::TCTe& c, bool a5) {
  Quantidades q;
  const auto& infQ = c.infCTeNorm.infCarga.infQ;
  for (int i = 0; i < infQ.Count(); ++i) {
    const cte::TInfQCollectionItem& e = infQ[i];
    const std::string med = qv::text::Maiusculas(qv::text::Apara(e.tpMed));
    switch (e.cUnid) {
      case dc::uKG:
      case dc::uTON: {
        // The weight columns are in kilograms, so tonnes are converted first: 1.5 t is listed as
        // 1500.
        const double v = e.cUnid == dc::uTON ? e.qCarga * 1000 : e.qCarga;
        // The measure's name is compared trimmed and in capitals. A weight that is neither gross
        // nor calculation base goes to the measured column, whatever its name.
        const int col = med == "PESO BRUTO" ? 0 : med == "PESO BASE DE CALCULO" || med == "PESO BC" ? 1 : 2;
        q.coluna[col].push_back(Quantidade(v));
        break;
      }
      case dc::uM3: q.coluna[3].push_back(Quantidade(e.qCarga)); break;
      default: {
        const std::string un = dc::UnidMedToDescricaoStr(e.cUnid);
        // A5 puts the measure's name and its quantity on two lines of the volumes column; A4 joins
        // them in one.
        if (a5) {
          q.coluna[4].push_back(e.tpMed);
          q.coluna[4].push_back(Quantidade(e.qCarga) + " " + un);
        } else {
          q.coluna[4].push_back(e.tpMed + ": " + Quantidade(e.qCarga) + " " + un);
        }
      }
    }
  }
  return q;
}

}  // namespace printouts::dacte
