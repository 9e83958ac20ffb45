-- The write-off of the titles a renegotiation replaces: only titles still open change, and when any
-- of them is no longer open (received or written off on another workstation meanwhile) the whole
-- renegotiation is refused, so nothing of it is written.
CREATE OR REPLACE FUNCTION financeiro.renegocia_titulos(p_titulos integer[], p_data date) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  alterados integer;
BEGIN
  UPDATE public.titulo_receber
     SET tre_fl_status = 'B', tre_ds_motivobaixa = 'TÍTULO RENEGOCIADO', tre_vl_recebido = 0,
         tre_vl_valor_dinheiro = 0, tre_dt_recebimento = p_data
   WHERE tre_cd_titulo_receber = ANY (p_titulos) AND tre_fl_status = 'A';
  GET DIAGNOSTICS alterados = ROW_COUNT;
  IF alterados <> cardinality(ARRAY(SELECT DISTINCT unnest(p_titulos))) THEN
    RAISE EXCEPTION 'Títulos alterados por outra estação: só títulos em aberto podem ser renegociados.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN alterados;
END
$$;
