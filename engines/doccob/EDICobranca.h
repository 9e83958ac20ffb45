#pragma once
// TEDICobranca: the freight-billing EDI document (DOCCOB) a road carrier sends its customer, written
// as a fixed-width text file and read back into the same model. Layouts 3.0, 3.0A and 3.1 share one of
// 170 characters a line; 5.0 has lines of 280 characters and more fields.
//
// Every numeric field is written whole: a value that does not fit its width, or a negative one, would tell
// the reader another number, so the writing is refused naming the record, the field and the value.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/text/TXTClass.h"

// The NF-e and CT-e engines have classes of the same names (TNotasFiscais, TConhecimentos): the EDI
// classes keep a scope of their own.
namespace ediCobranca {

using Currency = qv::data::Currency;
using Date = qv::data::Date;
using Time = qv::data::Time;

enum class tveEdi { ve30, ve30a, ve31, ve50 };
enum class tediSimNao { tediSim, tediNao };
enum class tSimNaoST { tstSim, tstNao, tstIsento };
enum class tpAcao { tpaInclusao, tpaComplementar, tpaExcluir };
enum class tpCobranca { tcBanco, tcCarteira };
enum class tpDocCobranca { tdcNotaFiscal, tdcRomaneio };

// Codes of the enumerations: a value outside the table gives ""; a code compares without regard to case
// and an unknown one gives the first value.
std::string SimNaoToStr(tediSimNao t);
tediSimNao StrToSimNao(const std::string& s);
std::string AcaoToStr(tpAcao t);
tpAcao StrToAcao(const std::string& s);
std::string CobrancaToStr(tpCobranca t);
tpCobranca StrToCobranca(const std::string& s);
std::string DocCobrancaToStr(tpDocCobranca t);
tpDocCobranca StrToDocCobranca(const std::string& s);

// Raised for a model that cannot be written and a file that cannot be read.
class EEDICobranca : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An owning list: New appends a fresh item and returns it.
template <class T>
class TListaEDI {
 public:
  T* New() {
    itens_.push_back(std::make_unique<T>());
    return itens_.back().get();
  }
  T* Items(int i) const { return itens_.at(static_cast<std::size_t>(i)).get(); }
  void SetItems(int i, std::unique_ptr<T> item) { itens_.at(static_cast<std::size_t>(i)) = std::move(item); }
  int Count() const { return static_cast<int>(itens_.size()); }
  void Clear() { itens_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> itens_;
};

struct TCabecalhoEDI {
  std::string IdRegistro;
  std::string Remetente;
  std::string Destinatario;
  Date Data;
  Time Hora;
  std::string Id;
  int Sequencia = 0;        // builds a missing Id or IdDocto
  std::string CNPJTransp;   // not written
  std::string Filler;
};

struct TImpostos {
  std::string IdRegistro;
  Currency vBCIcms, pAliqIcms, vIcms;
  tSimNaoST ST = tSimNaoST::tstSim;  // not written
  Currency vBCIcmsST, pAliqIcmsST, vIcmsST, vBcISS, pAliqISS, vISS, vIR;
  std::string Filler;
};

struct TConhecimentos {
  std::string IdRegistro, EmissorCTe, CNPJEmissorCTe, CNPJRemetente, CNPJDestinatario, SerieCTe, nCTe;
  Date dtEmissao;
  Currency vFrete;
  std::string Filler, Romaneio, NumeroSAP1, NumeroSAP2, NumeroSAP3, UFEmbarcador, UFEmissorCTe, UFDestinatario,
      ContaRazao, cIVA;
  tediSimNao CTDevolucao = tediSimNao::tediSim;
};
using TConhectos = TListaEDI<TConhecimentos>;

struct TNotas {
  std::string IdRegistro, xSerie, xNumero, CNPJEmissor;
  Date dtEmissao;
  Currency vNF;
  double qPesoNF = 0;
  std::string Romaneio, NumeroSAP1, NumeroSAP2;
  tediSimNao Devolucao = tediSimNao::tediSim;
  std::string NumeroSAP3, Filler;
};
// Its additions are neither written nor read.
struct TNFCT : TNotas {
  double qVolume = 0, qPesoCubado = 0, qPesoDensidade = 0;
  std::string IdPedido;
  int TipoNF = 0;
  tediSimNao Bonificacao = tediSimNao::tediSim;
  std::string CFOP, UFGerador, Desdobro;
};
using TNotasFiscais = TListaEDI<TNFCT>;

struct TCobranca {
  std::string IdRegistro, EmissorDocto;
  tpDocCobranca TipoDocto = tpDocCobranca::tdcNotaFiscal;
  std::string SerieDocto, NumeroDocto;
  Date dtFatura, dtVencimento;
  Currency vDocto, vICMS;
  tpCobranca TipoCobranca = tpCobranca::tcBanco;
  double pMulta = 0;
  Currency vJurosDiario;
  Date dtLimetePag;
  Currency vDescto;
  int cBanco = 0;
  std::string xBanco;
  int nAgencia = 0;
  std::string dvAgencia;
  std::int64_t nConta = 0;
  std::string dvConta;
  tpAcao Acao = tpAcao::tpaInclusao;
  std::int64_t idPreFatura = 0;
  std::string idComplFatura, CFOP;
  std::int64_t cNFe = 0;
  std::string chNFe, xProtocoloNFe, Filler;
  TNotasFiscais NotasFiscais;
  TConhectos Conhectos;
  TImpostos Impostos;
};
using TDoctoCobranca = TListaEDI<TCobranca>;

struct TTransportador {
  std::string IdRegistro, CNPJ, Razao, Filler;
};
struct TTransportadora : TTransportador {
  TDoctoCobranca DoctoCobranca;
};

struct TTotCobranca {
  std::string IdRegistro;
  int nQtde = 0;
  Currency vTotal;
  std::string Filler;
};

struct TDocCob {
  std::string IdRegistro, IdDocto, Filler;
  TTransportadora Transportadora;
  TTotCobranca TotCobranca;
};
using TInfoDocCob = TListaEDI<TDocCob>;

class TEDICobranca {
 public:
  TCabecalhoEDI Cabecalho;
  TInfoDocCob InfoDocCob;
  std::vector<std::string> Conteudo;  // lines being written or read; empty between operations
  tveEdi Versao = tveEdi::ve50;

  // Builds the whole document and saves it (replaced; CR LF; Windows-1252). Nothing is saved when the
  // model is refused.
  void GravarArquivo(const std::string& xArquivo);
  // Reads the file into Cabecalho and appends its groups to InfoDocCob.
  void LerArquivo(const std::string& xArquivo);
  void LimpaRegistros() { InfoDocCob.Clear(); }

 private:
  void GerarCabecalho();
  void GerarDocCob(TDocCob& doc);
  void LerLinhas();

  qv::text::TTXTClass txt_;
};

}  // namespace ediCobranca
