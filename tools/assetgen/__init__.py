"""The asset generator of Poker Marvolet: every picture and sound under data/, drawn and synthesised here."""
